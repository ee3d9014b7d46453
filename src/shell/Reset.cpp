// One reset of every global, for tests and the simulator.
#include <cstring>

#include "arena/arena.h"
#include "bots/bots.h"
#include "core/Sizes.h"
#include "monsters/monsters.h"
#include "net/Slots.h"
#include "net/net.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "players/players.h"
#include "settings/Extras.h"
#include "settings/settings.h"
#include "shell/shell.h"

// Players, arena, monsters and bots go back through their own reset functions; the shell's and the
// network's globals are set here one by one, so a new global needs its own line.
void ResetGame() {
  ResetSettings();
  ResetExtras();
  ResetArena();
  ResetPlayers();
  ResetMonsters();
  ResetBots();
  Menu = TMenuChecks{};
  NetRole = TNetRole::None;
  SoundOn = ChatOpen = false;
  SoundRequests = 0;
  NetRunNames = TNetRunNames{};
  ShowFps = false;
  CurrentFps = 0;
  // At 0 the frame count reaches the interval at once, so a network role sends at every tick until
  // an interval is set.
  NetCadence = 0;
  NetFrameCount = 0;
  SpeedFactor = 0;
  // Clearing SurfaceSized makes the next SizeSurfaceToArena set up window and surface again, even
  // for an arena of the same size.
  Waiting = RoundOver = SurfaceSized = ShowMapBlink = WindowPaused = MatchStarting = false;
  RoundEndCountdown = 0;
  FrameCount = 0;
  for (int i = 0; i < PlayerSlots; ++i)
    Scores[i] = 0, TookPart[i] = false, ClientKeys[i] = RemoteKeys[i] = 0;
  for (TRemoteOwner& owner : RemoteOwners) owner = {};
  SteeredThisMatch = 0;
  SlotsWanted = SlotsOfOwnPlayers;
  ForgetGivenSlots();
  ForgetWatchers();
  HostArena = AnnouncedArena = {};
  Notices.Clear();
  StatusText = "Satus:";
  std::memset(&FrameBuffer, 0, sizeof FrameBuffer);
  DrawCount = 0;
  Playout.Clear();
  Keyboard = TKeyboard{};
  RandSeed = 0;
  ConnectPlatform();
}

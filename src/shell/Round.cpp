// Round setup: a fresh arena, monsters and players from the settings, then the score screen.
#include <algorithm>

#include "arena/arena.h"
#include "bots/bots.h"
#include "core/Sizes.h"
#include "monsters/monsters.h"
#include "net/net.h"
#include "platform/Platform.h"
#include "players/players.h"
#include "settings/Extras.h"
#include "settings/settings.h"
#include "shell/shell.h"

namespace {
// Enabled slots get their keys and start values; the others leave play.
void InitPlayers() {
  for (int i = 0; i < PlayerSlots; ++i) {
    if (!Settings.PlayerEnabled[i] && !BotLevelOf(i)) {  // a computer slot plays too
      Players[i].Alive = false;
      continue;
    }
    uint8_t codes[6];
    PlayerKeyCodes(i, codes);
    InitPlayer(Players[i], codes, i);
    if (Settings.PlayerWarcraft[i]) Players[i].Warcraft = true;
    TookPart[i] = true;
  }
  if (Settings.AutoBonuses[6]) Arena.ShowMapTime = Settings.BonusTimes[6];
}

// A client's window shows the host's arena once the host told it, whatever its own settings
// name; a server that told its members a size tells them again when a round has another.
void SizeToRoundArena() {
  if (IsClient() && HostArena.Width > 0) {
    Arena.Width = HostArena.Width;
    Arena.Height = HostArena.Height;
  }
  SizeSurfaceToArena(Arena.Width, Arena.Height);
  const bool told = AnnouncedArena.Width > 0;
  if (IsServer() && told &&
      (AnnouncedArena.Width != Arena.Width || AnnouncedArena.Height != Arena.Height))
    AnnounceArena(Arena.Width, Arena.Height);
}
}  // namespace

// The window and the surface take the arena's size at the first round and whenever a round's
// arena is of another size, so that no cell is drawn outside the picture.
void SizeSurfaceToArena(int width, int height) {
  int w = std::clamp<int>(width, 1, MaxArena);
  int h = std::clamp<int>(height, 1, MaxArena);
  IDrawSurface& surface = *Platform.Surface;
  if (SurfaceSized && surface.SurfaceWidth() == w * CellPixels &&
      surface.SurfaceHeight() == h * CellPixels)
    return;
  Platform.Window->SizeToArena(w, h);
  surface.SetSurfaceSize(w * CellPixels, h * CellPixels);
  surface.Initialize();
  SurfaceSized = true;
}

void NewRound() {
  NetFrameCount = 0;
  int32_t counts[13];
  std::copy_n(Settings.BonusCounts, 12, counts);
  counts[12] = Settings.WoodCount;
  GenerateArena(Arena, Settings.ArenaWidth, Settings.ArenaHeight, counts);
  StartSuddenDeath(Extras.SuddenDeath, Extras.SuddenDeathAfterSeconds,
                   Extras.SuddenDeathEveryFrames);
  SizeToRoundArena();
  CreateMonsters();
  SpawnMonsters(Arena, Settings.MonsterCount + 1);
  if (IsServer()) GiveBackSteeredSlots();
  InitPlayers();
  StartComputerRound();
  ClearBombs();
  Platform.Timer->SetEnabled(false);
  Waiting = true;
  FrameTick();
  RoundEndCountdown = -1;
  RoundOver = false;
  Platform.Images->LoadPicture(SlotMap, Settings.MapPicture.Str());
  Platform.Images->Rebuild(SlotMap);  // the chosen tiles show from this round on
}

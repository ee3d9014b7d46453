// The frame tick: one call is one frame of the client, the score screen or play.
#include <utility>

#include "arena/arena.h"
#include "bots/bots.h"
#include "core/Sizes.h"
#include "monsters/monsters.h"
#include "net/Slots.h"
#include "net/net.h"
#include "platform/Platform.h"
#include "players/players.h"
#include "settings/Wrap.h"
#include "settings/settings.h"
#include "shell/shell.h"

namespace {
// A client shows the host's frames that are due by the tick nearest their time, and samples
// its players' keys and sends them every NetCadence ticks.
void ClientTick() {
  ShowDueFrames(Platform.Timer->Interval() * 500);
  if (++NetFrameCount < NetCadence) return;
  Keyboard.Refresh();
  NetFrameCount = 0;
  if (SendGivenSlotKeys()) return;  // a dedicated server said which slots are ours
  int n = 0;
  for (int i = 0; i < PlayerSlots; ++i)
    if (Settings.PlayerRemote[i]) ClientKeys[n++] = PlayerKeyByte(Players[i]);
  SendInput(n);
}

// Counts down the ending phase, and scores the round once it is over.
void DetectRoundEnd() {
  if (RoundEndCountdown != -1 && --RoundEndCountdown == 0) RoundOver = true;
  int alive = 0, last = -1;
  for (int i = 0; i < PlayerSlots; ++i)
    if (Players[i].Alive) ++alive, last = i;
  if (alive == 1 && RoundEndCountdown == -1) RoundEndCountdown = 180 / SpeedFactor;
  if (alive == 0) RoundOver = true;
  if (!RoundOver) return;
  if (last >= 0) ++Scores[last];
  Platform.Timer->SetEnabled(false);
  Waiting = true;
}

// Monsters burnt in this frame are heard once, after the frame's explosions.
void SoundMonsterDeaths() {
  if (!MonsterDied) return;
  PlaySound("exmonster", false);
  MonsterDied = false;
}

// The rules of one frame of play, in their fixed order; the arena and bomb runs keep what the
// passes are to draw.
void UpdatePlayingFrame() {
  if (Arena.ShowMapTime != 0) Arena.ShowMapTime = WrapAdd(Arena.ShowMapTime, -1);
  Keyboard.Refresh();
  DecideComputerPlayers();
  StepPlayers(GatherFrameInput());
  MonsterSubSteps = SpeedFactor;
  UpdateMonsters(Arena);
  ShowMapBlink = Arena.ShowMapTime != 0 && (Arena.ShowMapTime / (20 / SpeedFactor)) % 2 != 0;
  ++FrameCount;
  CloseIn();
  UpdateArena();
  UpdateBombs();
  TakeBackBombs();
  SoundMonsterDeaths();
}

// The picture of one frame of play and its draw list, in their fixed order.
void DrawPlayingFrame() {
  if (Menu.ClearEveryFrame) Platform.Surface->FillBlack();
  ArenaPass();
  BombPass();
  DrawMonsters();
  DrawPlayers();
  DrawFpsText();
  Platform.Surface->Flip();
}

// The drawn frame goes to whoever listens with the sounds of this frame alone; the sounds
// not yet sent (`unsent`) join them again for the next frame message.
void TellFrameDrawn(uint16_t unsent) {
  const bool matchStart = std::exchange(MatchStarting, false);
  if (FrameDrawn) FrameDrawn({SoundRequests, matchStart});
  SoundRequests |= unsent;
}

// A frame of play: the rules, the picture, and the send every NetCadence frames.
void PlayingFrame(uint16_t unsent) {
  UpdatePlayingFrame();
  DrawPlayingFrame();
  TellFrameDrawn(unsent);
  if (IsServer() && ++NetFrameCount >= NetCadence) {
    SendFrame();
    NetFrameCount = 0;
  }
}
}  // namespace

void FrameTick() {
  if (WindowPaused) return;  // the window's game stands still; a host without one never does
  SpeedFactor = Menu.Fps15 ? 4 : Menu.Fps30 ? 2 : 1;
  if (IsClient()) return ClientTick();
  DrawCount = 0;
  const uint16_t unsent = std::exchange(SoundRequests, 0);  // keeps this frame's sounds apart
  if (!Waiting) DetectRoundEnd();
  if (Waiting) {
    DrawScoreScreen();
    TellFrameDrawn(unsent);
    if (IsServer()) SendFrame();
    return;
  }
  PlayingFrame(unsent);
}

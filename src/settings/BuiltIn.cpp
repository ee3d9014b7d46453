// The options dialog's own values, the start of every settings file the game ships.
#include "core/Sizes.h"
#include "settings/settings.h"

namespace {
// Keypad arrows, KP_0 to lay and Enter to trigger, in the stored order Up, Down, Left, Right.
constexpr uint8_t KeypadKeys[6] = {24, 18, 20, 22, 16, 4};
constexpr int32_t BonusCounts[12] = {20, 20, 2, 12, 2, 2, 2, 2, 2, 2, 2, 2};
}  // namespace

// Fields without a control of their own stay zero: only a settings file gives them values.
TGameSettings BuiltInSettings() {
  TGameSettings s{};
  s.ArenaWidth = 20;
  s.ArenaHeight = 15;
  s.PlayerEnabled[0] = s.PlayerEnabled[1] = 1;
  const char* const names[PlayerSlots] = {"Player 1", "Player 2", "Player 3", "Player4"};
  for (int p = 0; p < PlayerSlots; ++p) {
    s.PlayerNames[p].Set(names[p]);
    for (int i = 0; i < 6; ++i) s.PlayerKeys[p][i] = KeypadKeys[i];
  }
  for (int i = 0; i < 12; ++i) s.BonusCounts[i] = BonusCounts[i];
  s.WoodCount = 80;
  s.MapPicture.Set("map2.bmp");
  s.BombTime = 160;
  s.InitialBombs = 1;
  s.InitialBombLength = 1;
  s.InitialSpeed = 15;
  s.SessionName.Set("OrbaFulm");
  s.NetPlayerName.Set("OrbaPlayer");
  s.MonsterCount = 5;
  s.SoundOn = 1;
  s.DefaultFps = 30;
  return s;
}

// Taking a bonus: its effect, its sound, and the curses laid on the other players.
#include <algorithm>

#include "arena/pole.h"
#include "players/players.h"
#include "settings/Unit1.h"
#include "shell/Main.h"

namespace {
// The sound of each bonus, Power .. Monster.
constexpr const char* BonusSounds[12] = {"bonus",    "bonus", "hohoho",   "speed",
                                         "coolgame", "bonus", "coolgame", "freeze",
                                         "bonus",    "bonus", "ponos",    "coolgame"};

// The BonusTimes entry of a timed bonus (Trigger, then BombLive .. Monster in code order).
int TimeEntry(uint8_t code) { return code == BonusTrigger ? 0 : code - BonusBombLive + 1; }

// Freeze stops every other living player at once and shows its frozen picture.
void FreezeOthers(const TPlayer& taker) {
  for (TPlayer& p : Players) {
    if (p.Index == taker.Index || !p.Alive) continue;
    p.FreezeTime = Settings.BonusTimes[4] / SpeedFactor;
    p.Pattern = p.Pattern / 5 * 5 + 4;
  }
}

// MultiBomb makes every other living player lay bombs wherever it can.
void CurseOthersWithMultiBomb(const TPlayer& taker) {
  for (TPlayer& p : Players)
    if (p.Index != taker.Index && p.Alive) p.MultiBombTime = ScaleTime(Settings.BonusTimes[7]);
}

// The effect of one bonus on the player who takes it; a time is set, never added.
void ApplyBonus(TPlayer& p, uint8_t code) {
  switch (code) {
    case BonusPower:
      ++p.BombLength;
      return;
    case BonusBomb:
      ++p.BombsLeft;
      return;
    case BonusSpeed:
      p.Speed = std::min(p.Speed + 0.5L, MaxSpeed);
      return;
    case BonusFreeze:
      FreezeOthers(p);
      return;
    case BonusShowMap:
      Arena.ShowMapTime = ScaleTime(Settings.BonusTimes[6]);
      return;
    case BonusMultiBomb:
      CurseOthersWithMultiBomb(p);
      return;
    case BonusMonster:
      p.SpriteBase = p.Index * 20 + 80;
      break;
    case BonusTrigger:
    case BonusBombLive:
    case BonusBombClip:
    case BonusGodMode:
    case BonusNoClip:
      break;
    default:
      return;
  }
  p.*TimedPowers[TimeEntry(code)] = ScaleTime(Settings.BonusTimes[TimeEntry(code)]);
}
}  // namespace

// Short times (and the lasting -1) keep their value at every frame rate.
int32_t ScaleTime(int32_t t) { return t > 5 ? t / SpeedFactor : t; }

// On floor the bonus is taken; wherever the player stands, the item there is gone.
void PickUpItem(TPlayer& p, int cx, int cy) {
  if (!OnArena(cx, cy)) return;
  int cell = CellIndex(cx, cy);
  uint8_t code = Arena.Item[cell];
  if (Arena.Terrain[cell] == TerrainFloor && code != 0) {
    ApplyBonus(p, code);
    bool known = code >= BonusPower && code <= BonusMonster;
    PlaySound(known ? BonusSounds[code - BonusPower] : "bonus", false);
  }
  Arena.Item[cell] = 0;
}

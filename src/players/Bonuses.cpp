// Taking a bonus: its effect, its sound, and the curses laid on the other players.
#include <algorithm>

#include "arena/arena.h"
#include "core/Clock.h"
#include "core/Sizes.h"
#include "core/SoundRequests.h"
#include "players/players.h"
#include "settings/Wrap.h"
#include "settings/settings.h"

namespace {
// A timed power of the taker, for the BonusTimes entry k scaled; set, never added.
void GivePower(TPlayer& p, int k) { p.*TimedPowers[k] = ScaleTime(Settings.BonusTimes[k]); }

// Freeze stops a player at once and shows the frozen picture of its facing.
void Freeze(TPlayer& p) {
  p.FreezeTime = Settings.BonusTimes[4] / SpeedFactor;
  p.Pattern = p.Pattern / 5 * 5 + 4;
}

// MultiBomb makes a player lay bombs wherever it can.
void GiveMultiBomb(TPlayer& p) { GivePower(p, 7); }

// The curses fall on every other living slot, in slot order, cursed already or not.
void CurseOthers(const TPlayer& taker, void (*curse)(TPlayer&)) {
  for (int j = 0; j < PlayerSlots; ++j)
    if (j != taker.Index && Players[j].Alive) curse(Players[j]);
}

// What one bonus does and how it sounds.
struct TBonusRule {
  const char* Sound;          // played when it is taken
  void (*Apply)(TPlayer& p);  // its effect, on the taker or through it
};

// The rules of the bonuses, Power .. Monster.
const TBonusRule BonusRules[12] = {
    {"bonus", [](TPlayer& p) { p.BombLength = WrapAdd(p.BombLength, 1); }},
    {"bonus", [](TPlayer& p) { p.BombsLeft = WrapAdd(p.BombsLeft, 1); }},
    {"hohoho", [](TPlayer& p) { GivePower(p, 0); }},
    {"speed", [](TPlayer& p) { p.Speed = std::min(p.Speed + 0.5L, MaxSpeed); }},
    {"coolgame", [](TPlayer& p) { GivePower(p, 1); }},
    {"bonus", [](TPlayer& p) { GivePower(p, 2); }},
    {"coolgame", [](TPlayer& p) { GivePower(p, 3); }},
    {"freeze", [](TPlayer& p) { CurseOthers(p, Freeze); }},
    {"bonus", [](TPlayer& p) { GivePower(p, 5); }},
    {"bonus", [](TPlayer&) { Arena.ShowMapTime = ScaleTime(Settings.BonusTimes[6]); }},
    {"ponos", [](TPlayer& p) { CurseOthers(p, GiveMultiBomb); }},
    {"coolgame",
     [](TPlayer& p) {
       GivePower(p, 8);
       p.SpriteBase = p.Index * 20 + 80;
     }},
};
}  // namespace

// Short times (and the lasting -1) keep their value at every frame rate.
int32_t ScaleTime(int32_t t) { return t > 5 ? t / SpeedFactor : t; }

// On floor the bonus is taken; wherever the player stands, the item there is gone.
void PickUpItem(TPlayer& p, int cx, int cy) {
  if (!OnArena(cx, cy)) return;
  int cell = CellIndex(cx, cy);
  uint8_t code = Arena.Item[cell];
  Arena.Item[cell] = 0;
  if (Arena.Terrain[cell] != TerrainFloor || code == 0) return;
  bool known = code >= BonusPower && code <= BonusMonster;  // anything else only sounds
  if (known) BonusRules[code - BonusPower].Apply(p);
  PlaySound(known ? BonusRules[code - BonusPower].Sound : "bonus", false);
}

// A slot's start values for the round about to begin.
#include <algorithm>
#include <cstring>

#include "arena/arena.h"
#include "players/players.h"
#include "settings/settings.h"

namespace {
// Player 1 starts top left, 2 bottom left, 3 top right, 4 bottom right.
void PlaceInCorner(TPlayer& p, int index) {
  p.X = p.Y = 0;
  p.OffsetX = p.OffsetY = 0;
  if (index == 1 || index == 3) p.Y = Arena.Height - 1;
  if (index == 2 || index == 3) p.X = Arena.Width - 1;
}

// Automatic bonuses give their powers for the full, unscaled time.
void GiveAutomaticPowers(TPlayer& p) {
  for (int k = 0; k < 9; ++k)
    if (TimedPowers[k]) p.*TimedPowers[k] = Settings.AutoBonuses[k] ? Settings.BonusTimes[k] : 0;
}
}  // namespace

// Ticks and Warcraft run on from round to round; everything else starts afresh.
void InitPlayer(TPlayer& p, const uint8_t keys[6], int index) {
  p.SpriteBase = index * 20;
  std::memcpy(p.Keys, keys, sizeof p.Keys);
  p.Index = index;
  PlaceInCorner(p, index);
  p.Facing = p.Pattern = p.AnimDelay = 0;
  // A huge setting would carry the player across cells in one step.
  p.Speed = std::min(Settings.InitialSpeed / 10.0L, MaxSpeed);
  p.BombsLeft = Settings.InitialBombs;
  p.BombLength = Settings.InitialBombLength;
  p.Alive = true;
  GiveAutomaticPowers(p);
  if (Settings.AutoBonuses[8]) p.Pattern = 5;
}

// Round setup's spawning: a random floor cell away from the players' corners.
#include "arena/pole.h"
#include "monsters/monsters.h"
#include "platform/Random.h"

namespace {
// Squared distance from (x, y) to (cx, cy) above 16: farther than 4 cells.
bool FarFrom(int x, int y, int cx, int cy) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) > 16;
}

// Floor, and farther than 4 from each of the four corner cells.
bool Acceptable(const TArena& a, int x, int y) {
  int r = a.Width - 1, b = a.Height - 1;
  return CellAt(a, x, y) == TerrainFloor && FarFrom(x, y, 0, 0) && FarFrom(x, y, 0, b) &&
         FarFrom(x, y, r, 0) && FarFrom(x, y, r, b);
}

// Whether some cell would be accepted: without one the random search would never end.
bool AnyAcceptable(const TArena& a) {
  for (int x = 0; x < a.Width && x < MaxArena; ++x)
    for (int y = 0; y < a.Height && y < MaxArena; ++y)
      if (Acceptable(a, x, y)) return true;
  return false;
}

// The first free slot of 0..28, else slot 29 whatever it holds; created when missing.
TMonster& SpawnSlot() {
  int slot = 0;
  while (slot < MonsterSlots - 1 && Monsters[slot] && Monsters[slot]->InUse) ++slot;
  if (!Monsters[slot]) Monsters[slot] = new TMonster;
  return *Monsters[slot];
}
}  // namespace

// Draws the cell until accepted, then the speed, then the look; nothing at all when no cell fits.
void SpawnMonster(const TArena& arena) {
  if (!AnyAcceptable(arena)) return;
  int x, y;
  do {
    x = Random(arena.Width);
    y = Random(arena.Height);
  } while (!Acceptable(arena, x, y));
  TMonster& m = SpawnSlot();
  double speed = (Random(5) + 5) / 10.0;
  int look = Random(15);
  m.Place("monsters", 32, 32, x, y, speed, look * 11);
}

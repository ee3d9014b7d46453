// Round setup's spawning: a random floor cell away from the players' corners.
#include <array>

#include "arena/arena.h"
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

// The cells a monster may start on, worked out once for all the spawns of a round: spawning
// changes no cell, so every spawn of the round sees the same ones.
struct TSpawnCells {
  explicit TSpawnCells(const TArena& a) {
    for (int x = 0; x < a.Width && x < MaxArena; ++x)
      for (int y = 0; y < a.Height && y < MaxArena; ++y)
        Any |= Ok[x * MaxArena + y] = Acceptable(a, x, y);
  }
  bool Accepts(int x, int y) const { return x < MaxArena && y < MaxArena && Ok[x * MaxArena + y]; }
  bool Any = false;                            // without one the random search would never end
  std::array<bool, MaxArena * MaxArena> Ok{};  // by column, then row
};

// The first free slot of 0..28 from `next` on, else slot 29 whatever it holds; created when
// missing. Slots below `next` are taken and stay taken while a round spawns.
TMonster& SpawnSlot(int& next) {
  while (next < MonsterSlots - 1 && Monsters[next] && Monsters[next]->InUse) ++next;
  if (!Monsters[next]) Monsters[next] = new TMonster;
  return *Monsters[next];
}

// Draws the cell until accepted, then the speed, then the look, and places the monster: when
// `last` is clear only into a free slot, as slot 29 taken over again is placed anew by the last
// spawn and nothing reads it in between.
void SpawnOn(const TSpawnCells& cells, const TArena& arena, int& next, bool last) {
  const int w = arena.Width, h = arena.Height;  // in locals, so the generator stays in a register
  int x, y;
  do {
    x = Random(w);
    y = Random(h);
  } while (!cells.Accepts(x, y));
  TMonster& m = SpawnSlot(next);
  double speed = (Random(5) + 5) / 10.0;
  int look = Random(15);
  if (last || !m.InUse) m.Place("monsters", 32, 32, x, y, speed, look * 11);
}
}  // namespace

void SpawnMonster(const TArena& arena) { SpawnMonsters(arena, 1); }

// Nothing at all, no draw either, when no cell fits.
void SpawnMonsters(const TArena& arena, int count) {
  if (count <= 0) return;
  const TSpawnCells cells(arena);
  int next = 0;
  if (cells.Any)
    for (int i = 0; i < count; ++i) SpawnOn(cells, arena, next, i + 1 == count);
}

// The arena record, its cell lookups and its reset.
#include "arena/arena.h"

TArena Arena;

const TDirection Directions[5] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}, {0, 0}};

// Outside cells read as pillars so that neighbours need no bounds test.
uint8_t CellAt(const TArena& arena, int x, int y) {
  uint8_t ux = static_cast<uint8_t>(x), uy = static_cast<uint8_t>(y);
  if (ux < arena.Width && uy < arena.Height) return arena.Terrain[CellIndex(ux, uy)];
  return TerrainPillar;
}

namespace {
// Whether a corner at offset (dx, dy) is farther than 2.5 cells: 4*(dx²+dy²) > 25, exactly.
bool FarFromCorner(int dx, int dy) { return 4 * (dx * dx + dy * dy) > 25; }
}  // namespace

// The start corners and the cells beside them stay free for the players.
bool CornerClear(const TArena& arena, int x, int y) {
  int dx1 = x, dx2 = arena.Width - 1 - x, dy1 = y, dy2 = arena.Height - 1 - y;
  return FarFromCorner(dx1, dy1) && FarFromCorner(dx1, dy2) && FarFromCorner(dx2, dy1) &&
         FarFromCorner(dx2, dy2);
}

// A clean slate for tests and the simulator.
void ResetArena() {
  Arena = TArena{};
  SuddenDeath = TSuddenDeath{};
  ClearBombs();
  for (TCellView& view : CellViews) view = TCellView{};
  BombViews.clear();
}

#include "arena/pole.h"

TArena Arena;

const TDirection Directions[5] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}, {0, 0}};

uint8_t CellAt(const TArena& arena, int x, int y) {
  uint8_t ux = static_cast<uint8_t>(x), uy = static_cast<uint8_t>(y);
  if (ux < arena.Width && uy < arena.Height) return arena.Terrain[CellIndex(ux, uy)];
  return TerrainPillar;
}

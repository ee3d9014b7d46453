// The pathfinding grids and their helpers: walkability, step numbering and danger marks.
#include <algorithm>
#include <cstring>

#include "arena/arena.h"
#include "monsters/Pathing.h"
#include "monsters/monsters.h"

uint16_t WalkGrid[MaxArenaCells];
uint16_t StepGrid[MaxArenaCells];
uint16_t DangerGrid[MaxArenaCells];

// Monsters walk on floor only, and never onto a bomb.
bool IsWalkable(int x, int y) { return CellAt(Arena, x, y) == TerrainFloor && !BombAt(x, y); }

// Floor cells open, then every bomb closes its own: the same as asking each cell, without
// walking the bomb list once per cell.
void FillWalkGrid(const TArena& arena, uint16_t* grid) {
  const int w = GridWidth(arena), h = GridHeight(arena);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      grid[CellIndex(x, y)] = arena.Terrain[CellIndex(x, y)] == TerrainFloor ? 0 : GridBlocked;
  for (const TBomb* b = Bombs; b; b = b->Next)
    if (InGrid(arena, b->X, b->Y)) grid[CellIndex(b->X, b->Y)] = GridBlocked;
}

// The frame's danger marks are taken with the walk grid.
void RebuildWalkGrid(const TArena& arena) {
  FillWalkGrid(arena, WalkGrid);
  PrepareFrameDecisions(arena);
}

// Framed by blocked cells, the arena of a grid needs no bounds tests.
void PadGrid(const uint16_t* grid, int w, int h, uint16_t* padded) {
  std::fill(padded, padded + PadCells, GridBlocked);
  for (int x = 0; x < w; ++x)
    std::memcpy(padded + PadIndex(x, 0), grid + CellIndex(x, 0), h * sizeof *grid);
}

// Numbers StepGrid from (x, y) in depth-first order within the arena. A start outside, or a
// first number from which 2500 cells could run past 65533, numbers nothing.
void FloodSteps(int x, int y, uint16_t n) {
  if (!InGrid(Arena, x, y) || n == 0 || n > GridDanger - MaxArenaCells) return;
  static uint16_t padded[PadCells];
  static TDepthFirst search;
  int w = GridWidth(Arena), h = GridHeight(Arena);
  PadGrid(StepGrid, w, h, padded);
  search.Number(padded, PadIndex(x, y), n, [](int, uint16_t) { return false; });
  for (int i = 0; i < w; ++i)
    std::memcpy(StepGrid + CellIndex(i, 0), padded + PadIndex(i, 0), h * sizeof *StepGrid);
}

// DangerGrid starts as StepGrid; blast lines and burning cells read as dangerous.
void MarkDanger() {
  std::memcpy(DangerGrid, StepGrid, sizeof DangerGrid);
  ForEachDangerCell(Arena, [](int x, int y) { DangerGrid[CellIndex(x, y)] = GridDanger; });
}

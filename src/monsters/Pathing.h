#pragma once
// Pieces of the pathfinding shared by the helpers and the decision.
#include <cstdint>

#include "arena/arena.h"

inline constexpr int MaxArenaCells = MaxArena * MaxArena;

// Arena width and height as far as the 50 x 50 grids reach.
inline int GridWidth(const TArena& a) { return a.Width < MaxArena ? a.Width : MaxArena; }
inline int GridHeight(const TArena& a) { return a.Height < MaxArena ? a.Height : MaxArena; }
// Whether (x, y) is a cell of the arena (and of the grids).
inline bool InGrid(const TArena& a, int x, int y) {
  return x >= 0 && y >= 0 && x < GridWidth(a) && y < GridHeight(a);
}

// The numbering works on padded grids: the arena framed by cells that read as not walkable,
// so that no neighbour needs a bounds test. Cell (x, y) sits at (x + 1) * PadStride + y + 1.
inline constexpr int PadStride = MaxArena + 2;
inline constexpr int PadCells = PadStride * PadStride;
inline int PadIndex(int x, int y) { return (x + 1) * PadStride + (y + 1); }
// The step to the neighbour in each direction code: right, up, left, down, still.
inline constexpr int PadStep[5] = {PadStride, -1, -PadStride, 1, 0};

// A walk grid of the arena's cells (50 x 50 layout): 0 on floor without a bomb, else
// GridBlocked; the cells outside the arena are left as they were.
void FillWalkGrid(const TArena& arena, uint16_t* grid);
// Copies the arena cells of a 50 x 50 grid into a padded one; everything else reads blocked.
void PadGrid(const uint16_t* grid, int w, int h, uint16_t* padded);

// Depth-first numbering of a padded grid: each neighbour holding 0 is numbered one more than
// its finder, tried right, down, left, up, and searched completely before the next one is
// tried. An explicit stack stands in for the recursion, which could nest once per reachable
// cell. Nothing changes between two tries of the same cell, so its remaining tries are made
// at once, as a bit mask whose lowest bit is the one to follow.
class TDepthFirst {
 public:
  // Numbers from cell `start` with n; visit(cell, number) sees every cell as it is numbered
  // and may end the numbering by answering true.
  template <class Visit>
  void Number(uint16_t* grid, int start, uint16_t n, Visit&& visit);
  // The path from the start to the cell being visited, that cell left out.
  int PathLength() const { return depth_; }
  int PathCell(int i) const { return stack_[i].Cell; }

 private:
  struct TFrame {
    int16_t Cell;  // a cell on the path from the start
    uint8_t Next;  // its next direction to try
  };
  static constexpr int search_[4] = {PadStride, 1, -PadStride, -1};
  TFrame stack_[MaxArenaCells];
  int depth_ = 0;
};

template <class Visit>
void TDepthFirst::Number(uint16_t* grid, int start, uint16_t n, Visit&& visit) {
  int cell = start;
  unsigned next = 0;
  uint16_t value = n;
  depth_ = 0;
  grid[cell] = value;
  if (visit(cell, value)) return;
  for (;;) {
    unsigned open = (grid[cell + search_[0]] == 0) | (grid[cell + search_[1]] == 0) << 1 |
                    (grid[cell + search_[2]] == 0) << 2 | (grid[cell + search_[3]] == 0) << 3;
    open &= ~0u << next;
    if (open != 0) {
      unsigned d = static_cast<unsigned>(__builtin_ctz(open));
      stack_[depth_++] = {static_cast<int16_t>(cell), static_cast<uint8_t>(d + 1)};
      cell += search_[d];
      next = 0;
      grid[cell] = ++value;
      if (visit(cell, value)) return;
    } else {
      if (depth_ == 0) return;
      --depth_;
      cell = stack_[depth_].Cell;
      next = stack_[depth_].Next;
      value = grid[cell];
    }
  }
}

// Calls mark(x, y) for the arena cells a bomb of blast length `length` on (bx, by) endangers:
// its own cell and its four blast lines, up to and including the first pillar or wood.
template <class Mark>
void ForEachBlastCell(const TArena& a, int bx, int by, int length, Mark&& mark) {
  if (InGrid(a, bx, by)) mark(bx, by);
  bool open[4] = {true, true, true, true};
  for (int i = 1; i <= length && (open[0] || open[1] || open[2] || open[3]); ++i) {
    for (int j = 0; j < 4; ++j) {
      if (!open[j]) continue;
      int x = bx + Directions[j].dx * i, y = by + Directions[j].dy * i;
      uint8_t t = CellAt(a, x, y);
      if (t == TerrainPillar || t == TerrainWood) open[j] = false;
      if (InGrid(a, x, y)) mark(x, y);
    }
  }
}

// Calls mark(x, y) for every dangerous arena cell: the blast cells of each bomb, and every
// cell holding a live flame. A cell may be reported more than once.
template <class Mark>
void ForEachDangerCell(const TArena& a, Mark&& mark) {
  for (const TBomb* b = Bombs; b; b = b->Next) ForEachBlastCell(a, b->X, b->Y, b->Length, mark);
  const int w = GridWidth(a), h = GridHeight(a);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      uint8_t f = a.Flame[CellIndex(x, y)];
      if (IsLiveFlame(f)) mark(x, y);
    }
}

// Takes the frame's walk grid and danger marks; remembered escapes stay only while both are
// as they were.
void PrepareFrameDecisions(const TArena& arena);
// Forgets every remembered decision and danger mark (a reset).
void ForgetFrameDecisions();

#pragma once
// Pieces of the pathfinding shared by the helpers and the decision.
#include <cstdint>

#include "arena/pole.h"

inline constexpr int MaxArenaCells = MaxArena * MaxArena;

// Arena width and height as far as the 50 x 50 grids reach.
inline int GridWidth(const TArena& a) { return a.Width < MaxArena ? a.Width : MaxArena; }
inline int GridHeight(const TArena& a) { return a.Height < MaxArena ? a.Height : MaxArena; }
// Whether (x, y) is a cell of the arena (and of the grids).
inline bool InGrid(const TArena& a, int x, int y) {
  return x >= 0 && y >= 0 && x < GridWidth(a) && y < GridHeight(a);
}

// Depth-first numbering of `grid` from (x, y) with number n: each neighbour holding 0 is
// numbered one more than its finder, tried right, down, left, up, and searched completely
// before the next one is tried. visit(x, y, number) sees every cell as it is numbered.
// An explicit stack stands in for the recursion, which could nest once per reachable cell.
template <class Visit>
void NumberDepthFirst(uint16_t* grid, int w, int h, int x, int y, uint16_t n, Visit&& visit) {
  struct TFrame {
    int8_t X, Y;     // cell
    uint8_t Next;    // next direction to try, in search order
    uint16_t Value;  // the cell's number
  };
  static TFrame stack[MaxArenaCells];
  static constexpr int8_t dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  grid[CellIndex(x, y)] = n;
  visit(x, y, n);
  int top = 0;
  stack[0] = {static_cast<int8_t>(x), static_cast<int8_t>(y), 0, n};
  while (top >= 0) {
    TFrame& f = stack[top];
    if (f.Next == 4) {
      --top;
      continue;
    }
    int d = f.Next++;
    int nx = f.X + dx[d], ny = f.Y + dy[d];
    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
    uint16_t& cell = grid[CellIndex(nx, ny)];
    if (cell != 0) continue;
    uint16_t v = static_cast<uint16_t>(f.Value + 1);
    cell = v;
    visit(nx, ny, v);
    stack[++top] = {static_cast<int8_t>(nx), static_cast<int8_t>(ny), 0, v};
  }
}

// Calls mark(x, y) for every dangerous arena cell: each bomb's cell and its four blast lines
// (up to and including the first pillar or wood), and every cell holding a live flame.
// A cell may be reported more than once.
template <class Mark>
void ForEachDangerCell(const TArena& a, Mark&& mark) {
  for (const TBomb* b = Bombs; b; b = b->Next) {
    if (InGrid(a, b->X, b->Y)) mark(b->X, b->Y);
    bool open[4] = {true, true, true, true};
    for (int i = 1; i <= b->Length && (open[0] || open[1] || open[2] || open[3]); ++i) {
      for (int j = 0; j < 4; ++j) {
        if (!open[j]) continue;
        int x = b->X + Directions[j].dx * i, y = b->Y + Directions[j].dy * i;
        uint8_t t = CellAt(a, x, y);
        if (t == TerrainPillar || t == TerrainWood) open[j] = false;
        if (InGrid(a, x, y)) mark(x, y);
      }
    }
  }
  for (int x = 0; x < GridWidth(a); ++x)
    for (int y = 0; y < GridHeight(a); ++y) {
      uint8_t f = a.Flame[CellIndex(x, y)];
      if (f >= 1 && f <= 34) mark(x, y);
    }
}

// Marks the frame's dangerous cells and forgets the previous frame's decisions.
void PrepareFrameDecisions(const TArena& arena);
// Forgets every remembered decision and danger mark (a reset).
void ForgetFrameDecisions();

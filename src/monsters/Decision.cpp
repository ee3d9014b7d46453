// Where an aligned monster goes next: away from blasts and flames, else a random step.
//
// Everything a decision reads except the monster's cell stays fixed for the whole monster
// update of a frame: the walk grid, the bombs, the terrain and the flames. So the danger
// marks are taken once per frame, a monster on a safe cell skips the numbering altogether
// (its own cell, numbered 1, is always its target), and the escape from a dangerous cell
// is worked out once per cell and frame, however many monsters stand there how often.
#include <cstring>

#include "monsters/Pathing.h"
#include "monsters/monsters.h"
#include "platform/Random.h"

namespace {
bool Danger[MaxArenaCells];         // the frame's dangerous cells
uint8_t Remembered[MaxArenaCells];  // escape from each cell this frame, plus 1; 0 unknown

// What the numbering from a dangerous cell leads to: a direction 0..4, or no safe cell.
constexpr uint8_t Trapped = 5;

// A numbered safe cell; the smallest number wins, ties to the smaller row, then column.
struct TTarget {
  int X = -1, Y = -1;
  uint16_t Value = GridDanger;
  // Whether (x, y) numbered v comes before this target in the row-by-row scan order.
  bool BeatenBy(int x, int y, uint16_t v) const {
    return v < Value || (v == Value && (y < Y || (y == Y && x < X)));
  }
};

// The first neighbour, right, up, left, down, numbered from 1 to below b; false when none.
bool StepBack(const TArena& a, int& x, int& y, uint16_t& b) {
  for (int j = 0; j < 4; ++j) {
    int nx = x + Directions[j].dx, ny = y + Directions[j].dy;
    if (!InGrid(a, nx, ny)) continue;
    uint16_t v = StepGrid[CellIndex(nx, ny)];
    if (v >= 1 && v < b) {
      x = nx, y = ny, b = v;
      return true;
    }
  }
  return false;
}

// The direction of a neighbour (or of the cell itself: still), up and down tried first.
uint8_t DirectionTo(int cx, int cy, int x, int y) {
  if (x == cx && y == cy) return 4;
  if (x == cx && y == cy - 1) return 1;
  if (x == cx && y == cy + 1) return 3;
  if (x == cx - 1 && y == cy) return 2;
  if (x == cx + 1 && y == cy) return 0;
  return 4;
}

// Numbers the area reachable from (cx, cy), finds the best safe cell on the way and walks
// back along the numbers to the first step towards it.
uint8_t Escape(const TArena& a, int cx, int cy) {
  std::memcpy(StepGrid, WalkGrid, sizeof StepGrid);
  TTarget t;
  NumberDepthFirst(StepGrid, GridWidth(a), GridHeight(a), cx, cy, 1,
                   [&t](int x, int y, uint16_t v) {
                     if (!Danger[CellIndex(x, y)] && t.BeatenBy(x, y, v)) t = TTarget{x, y, v};
                   });
  if (t.X < 0) return Trapped;
  int x = t.X, y = t.Y;
  uint16_t b = t.Value;
  while (b > 2 && StepBack(a, x, y, b)) {
  }
  return DirectionTo(cx, cy, x, y);
}

// The escape from (cx, cy), worked out on the first ask of the frame.
uint8_t RememberedEscape(const TArena& a, int cx, int cy) {
  uint8_t& r = Remembered[CellIndex(cx, cy)];
  if (r == 0) r = static_cast<uint8_t>(Escape(a, cx, cy) + 1);
  return static_cast<uint8_t>(r - 1);
}

// A safe monster stays put 26 times in 100, else draws among the safe open neighbours and
// staying, until a draw hits an allowed choice.
void Wander(TUnit& m, const TArena& a, int cx, int cy) {
  m.Direction = 4;
  if (Random(100) <= 25) return;
  bool allowed[5];
  for (int j = 0; j < 4; ++j) {
    int x = cx + Directions[j].dx, y = cy + Directions[j].dy;
    allowed[j] = InGrid(a, x, y) && WalkGrid[CellIndex(x, y)] == 0 && !Danger[CellIndex(x, y)];
  }
  allowed[4] = true;
  int c;
  do c = Random(5);
  while (!allowed[c]);
  m.Direction = static_cast<uint8_t>(c);
}
}  // namespace

// A new frame: its danger marks, and nothing remembered yet.
void PrepareFrameDecisions(const TArena& arena) {
  ForgetFrameDecisions();
  ForEachDangerCell(arena, [](int x, int y) { Danger[CellIndex(x, y)] = true; });
}

// Nothing dangerous and nothing remembered.
void ForgetFrameDecisions() {
  std::memset(Danger, 0, sizeof Danger);
  std::memset(Remembered, 0, sizeof Remembered);
}

// Only an aligned monster decides; one on a dangerous cell flees or, with nowhere to go,
// stands still; any other wanders.
void ChooseDirection(TUnit& monster, const TArena& arena) {
  if (monster.OffsetX != 0 || monster.OffsetY != 0) return;
  int cx = monster.CellX, cy = monster.CellY;
  if (!InGrid(arena, cx, cy)) {
    monster.Direction = 4;
    return;
  }
  uint8_t d = Danger[CellIndex(cx, cy)] ? RememberedEscape(arena, cx, cy) : 4;
  if (d == Trapped) {
    monster.Direction = 4;
  } else if (d != 4) {
    monster.Direction = d;
  } else {
    Wander(monster, arena, cx, cy);
  }
}

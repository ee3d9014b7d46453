// The plain decision: copy, number, mark, scan, walk back, then wander.
#include "Reference.h"

#include <cstring>

#include "arena/arena.h"
#include "platform/Random.h"

namespace reference {
uint16_t Walk[MaxArena * MaxArena];
uint16_t Steps[MaxArena * MaxArena];
uint16_t Danger[MaxArena * MaxArena];

namespace {
// The stride is 50 whatever the arena's size, so (2, 3) is index 103; the game's Arena.Flame is
// read with the same index.
int At(int x, int y) { return x * 50 + y; }
bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < Arena.Width && y < Arena.Height; }
}  // namespace

void BuildWalk() {
  for (int x = 0; x < Arena.Width; ++x)
    for (int y = 0; y < Arena.Height; ++y) Walk[At(x, y)] = IsWalkable(x, y) ? 0 : 65535;
}

void Flood(int x, int y, uint16_t n) {
  // The start is numbered whatever it held, so a monster standing on an unwalkable cell still gets
  // a 1. Elsewhere only a 0 is entered, which makes the number itself the visited mark.
  Steps[At(x, y)] = n;
  if (x + 1 < Arena.Width && Steps[At(x + 1, y)] == 0) Flood(x + 1, y, n + 1);
  if (y + 1 < Arena.Height && Steps[At(x, y + 1)] == 0) Flood(x, y + 1, n + 1);
  if (x - 1 >= 0 && Steps[At(x - 1, y)] == 0) Flood(x - 1, y, n + 1);
  if (y - 1 >= 0 && Steps[At(x, y - 1)] == 0) Flood(x, y - 1, n + 1);
}

void MarkDanger() {
  std::memcpy(Danger, Steps, sizeof Danger);
  for (TBomb* b = Bombs; b; b = b->Next) {
    Danger[At(b->X, b->Y)] = 65534;
    bool open[4] = {true, true, true, true};
    for (int i = 1; i <= b->Length; ++i) {
      for (int j = 0; j < 4; ++j) {
        if (!open[j]) continue;
        int x = b->X + Directions[j].dx * i, y = b->Y + Directions[j].dy * i;
        uint8_t t = CellAt(Arena, x, y);
        // A pillar or wood closes the line for larger i only; its own cell is still marked below.
        if (t == TerrainPillar || t == TerrainWood) open[j] = false;
        if (Inside(x, y)) Danger[At(x, y)] = 65534;
      }
    }
  }
  for (int x = 0; x < Arena.Width; ++x)
    for (int y = 0; y < Arena.Height; ++y) {
      uint8_t f = Arena.Flame[At(x, y)];
      if (f >= 1 && f <= 34) Danger[At(x, y)] = 65534;
    }
}

void ChooseDirection(TUnit& m) {
  if (m.OffsetX != 0 || m.OffsetY != 0) return;
  int cx = m.CellX, cy = m.CellY;
  std::memcpy(Steps, Walk, sizeof Steps);
  Flood(cx, cy, 1);
  MarkDanger();
  // The strict comparison from 65534 leaves out dangerous and blocked cells, and row-first
  // scanning settles ties. On a safe cell the monster's own 1 wins, which leads to wandering.
  int best = 65534, tx = -1, ty = -1;
  for (int y = 0; y < Arena.Height; ++y)
    for (int x = 0; x < Arena.Width; ++x) {
      int v = Danger[At(x, y)];
      if (v >= 1 && v < best) best = v, tx = x, ty = y;
    }
  if (tx < 0) {
    m.Direction = 4;
    return;
  }
  int b = best;
  // Follows Steps, not Danger, so the way out may cross dangerous cells. It ends because each
  // number n above 1 has a neighbour numbered n - 1; any smaller neighbour will do, the first in
  // Directions order being taken.
  while (b > 2) {
    for (int j = 0; j < 4; ++j) {
      int x = tx + Directions[j].dx, y = ty + Directions[j].dy;
      if (!Inside(x, y)) continue;
      int v = Steps[At(x, y)];
      if (v >= 1 && v < b) {
        tx = x, ty = y, b = v;
        break;
      }
    }
  }
  if (tx == cx && ty == cy)
    m.Direction = 4;
  else if (tx == cx && ty == cy - 1)
    m.Direction = 1;
  else if (tx == cx && ty == cy + 1)
    m.Direction = 3;
  else if (tx == cx - 1 && ty == cy)
    m.Direction = 2;
  else if (tx == cx + 1 && ty == cy)
    m.Direction = 0;
  if (m.Direction != 4) return;
  if (Random(100) <= 25) return;
  // Staying is allowed at all times, so the drawing below ends even for a monster that is shut in.
  bool allowed[5] = {false, false, false, false, true};
  for (int j = 0; j < 4; ++j) {
    int x = cx + Directions[j].dx, y = cy + Directions[j].dy;
    // Inside must come first, as it guards the Danger index; 65533 shuts out both marks, 65534 and
    // 65535.
    allowed[j] = Inside(x, y) && CellAt(Arena, x, y) == TerrainFloor && !BombAt(x, y) &&
                 Danger[At(x, y)] <= 65533;
  }
  int c;
  // Each rejected choice costs a draw, so the generator's state afterwards depends on this loop.
  do c = Random(5);
  while (!allowed[c]);
  m.Direction = static_cast<uint8_t>(c);
}
}  // namespace reference

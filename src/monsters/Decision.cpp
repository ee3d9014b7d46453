// Where an aligned monster goes next: away from blasts and flames, else a random step.
//
// Everything a decision reads except the monster's cell stays fixed for the whole monster
// update of a frame: the walk grid, the bombs, the terrain and the flames. So the danger
// marks are taken once per frame, a monster on a safe cell skips the numbering altogether
// (its own cell, numbered 1, is always its target), and the escape from a dangerous cell
// is worked out once per cell, however many monsters stand there how often, and kept for
// the next frames as long as the walk grid and the danger marks stay as they were.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "monsters/Pathing.h"
#include "monsters/monsters.h"
#include "platform/Random.h"

namespace {
// The row-by-row scan position of a safe cell, y * 64 + x; all ones on a dangerous one, so
// that (number << 12) | key orders numbered cells as the target search does and leaves
// dangerous ones last.
constexpr uint32_t DangerKey = ~0u;
// All that an escape depends on besides its start.
struct TInputs {
  uint16_t Walk[PadCells];  // the walk grid, padded
  uint32_t Key[PadCells];   // scan keys, DangerKey on dangerous cells and the border
};
TInputs Inputs;                     // this frame's
TInputs Known;                      // those the remembered escapes were worked out from
uint16_t Numbers[PadCells];         // the numbering of the current escape
uint8_t Remembered[MaxArenaCells];  // escape from each cell, plus 1; 0 unknown

// What the numbering from a dangerous cell leads to: a direction 0..4, or no safe cell.
constexpr uint8_t Trapped = 5;

// The first neighbour, right, up, left, down, numbered from 1 to below b; the border reads
// 65535, so it never qualifies.
int StepBack(int cell, uint16_t& b) {
  for (int j = 0; j < 4; ++j) {
    int n = cell + PadStep[j];
    if (Numbers[n] >= 1 && Numbers[n] < b) {
      b = Numbers[n];
      return n;
    }
  }
  b = 0;  // a complete numbering always has one; stop rather than loop
  return cell;
}

// The direction of a neighbour (or of the cell itself: still), up and down tried first.
uint8_t DirectionTo(int from, int to) {
  static constexpr uint8_t order[5] = {4, 1, 3, 2, 0};
  for (uint8_t d : order)
    if (to == from + PadStep[d]) return d;
  return 4;
}

// Settling checks per escape, and the unnumbered cells one check may look at.
constexpr int MaxChecks = 4;
constexpr int CheckBudget = 1024;
TDepthFirst Search;         // the numbering of the current escape
uint32_t Stamp = 0;         // marks of the current check
uint32_t Wanted[PadCells];  // Stamp: an unnumbered cell beside the path
uint32_t Seen[PadCells];    // Stamp: reached by the check
int16_t Queue[PadCells];    // the check's breadth-first queue

// A new mark for a check; the marks start over when the stamp wraps.
void NextStamp() {
  if (++Stamp != 0) return;
  std::fill(std::begin(Wanted), std::end(Wanted), 0);
  std::fill(std::begin(Seen), std::end(Seen), 0);
  Stamp = 1;
}

// Whether no cell numbered from now on can get a number up to that of `current`, the cell
// just numbered. The unnumbered cells next to `current` fall into regions that its own search
// numbers completely, with larger numbers, before the search ever returns along the path; so
// if every unnumbered cell beside the path lies in such a region, nothing smaller can come.
// A bounded breadth-first search from `current` through unnumbered cells tells; running out
// of budget only means the numbering goes on.
bool Settled(int current) {
  NextStamp();
  int wanted = 0;
  for (int i = 0; i < Search.PathLength(); ++i)
    for (int j = 0; j < 4; ++j) {
      int n = Search.PathCell(i) + PadStep[j];
      if (Numbers[n] == 0 && Wanted[n] != Stamp) Wanted[n] = Stamp, ++wanted;
    }
  int head = 0, tail = 0;
  Queue[tail++] = static_cast<int16_t>(current);
  while (wanted > 0 && head < tail && tail < CheckBudget) {
    int c = Queue[head++];
    for (int j = 0; j < 4; ++j) {
      int n = c + PadStep[j];
      if (Numbers[n] != 0 || Seen[n] == Stamp) continue;
      Seen[n] = Stamp;
      Queue[tail++] = static_cast<int16_t>(n);
      wanted -= Wanted[n] == Stamp;
    }
  }
  return wanted == 0;
}

// Numbers the area reachable from `start` until the best safe cell is settled, then walks
// back along the numbers to the first step towards it. The best cell is checked for being
// settled when it is found, and when the path comes back to its number.
uint8_t Escape(int start) {
  std::memcpy(Numbers, Inputs.Walk, sizeof Numbers);
  uint32_t best = DangerKey;
  int checks = 0;
  Search.Number(Numbers, start, 1, [&](int cell, uint16_t v) {
    uint32_t key = (uint32_t{v} << 12) | Inputs.Key[cell];
    if (key < best) best = key;
    if (v != best >> 12 || checks == MaxChecks) return false;
    ++checks;
    return Settled(cell);
  });
  if (best == DangerKey) return Trapped;
  uint32_t scan = best & 4095;
  int cell = PadIndex(scan & 63, scan >> 6);
  uint16_t b = static_cast<uint16_t>(best >> 12);
  while (b > 2) cell = StepBack(cell, b);
  return DirectionTo(start, cell);
}

// The escape from a cell, worked out on the first ask since the inputs changed.
uint8_t RememberedEscape(int x, int y) {
  uint8_t& r = Remembered[CellIndex(x, y)];
  if (r == 0) r = static_cast<uint8_t>(Escape(PadIndex(x, y)) + 1);
  return static_cast<uint8_t>(r - 1);
}

// A safe monster stays put 26 times in 100, else draws among the safe open neighbours and
// staying, until a draw hits an allowed choice.
void Wander(TUnit& m, int cell) {
  m.Direction = 4;
  if (Random(100) <= 25) return;
  bool allowed[5];
  for (int j = 0; j < 5; ++j) {
    int n = cell + PadStep[j];
    allowed[j] = j == 4 || (Inputs.Walk[n] == 0 && Inputs.Key[n] != DangerKey);
  }
  int c;
  do c = Random(5);
  while (!allowed[c]);
  m.Direction = static_cast<uint8_t>(c);
}

// Unknown inputs: nothing walkable, everything dangerous.
void ClearInputs(TInputs& in) {
  std::fill(std::begin(in.Walk), std::end(in.Walk), GridBlocked);
  std::fill(std::begin(in.Key), std::end(in.Key), DangerKey);
}
}  // namespace

// A new frame: its walk grid framed and its danger marks; the remembered escapes go when
// either has changed.
void PrepareFrameDecisions(const TArena& arena) {
  ClearInputs(Inputs);
  const int w = GridWidth(arena), h = GridHeight(arena);
  PadGrid(WalkGrid, w, h, Inputs.Walk);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) Inputs.Key[PadIndex(x, y)] = y * 64 + x;
  ForEachDangerCell(arena, [](int x, int y) { Inputs.Key[PadIndex(x, y)] = DangerKey; });
  if (std::memcmp(&Inputs, &Known, sizeof Inputs) == 0) return;
  Known = Inputs;
  std::memset(Remembered, 0, sizeof Remembered);
}

// Nothing walkable, everything dangerous, nothing remembered.
void ForgetFrameDecisions() {
  ClearInputs(Inputs);
  ClearInputs(Known);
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
  int cell = PadIndex(cx, cy);
  uint8_t d = Inputs.Key[cell] == DangerKey ? RememberedEscape(cx, cy) : 4;
  if (d == Trapped) {
    monster.Direction = 4;
  } else if (d != 4) {
    monster.Direction = d;
  } else {
    Wander(monster, cell);
  }
}

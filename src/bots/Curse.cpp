#include "bots/Curse.h"

#include <algorithm>
#include <climits>

#include "arena/arena.h"
#include "bots/Mind.h"
#include "monsters/Pathing.h"
#include "players/players.h"

using namespace botview;

namespace {
constexpr int MaxTries = 4000;    // steps one plan may try: a cursed player plans every look
constexpr int MaxReturns = 32;    // own bombs lying about that the plan follows
constexpr int32_t SpareCap = 90;  // frames of spare time beyond which more count for nothing

// A walk being tried and the best one so far.
struct TWalk {
  const TPlayer& P;
  const TView& V;
  TPace Pace;
  int32_t Fuse;                   // frames a trail bomb waits; Never while Trigger holds it
  int Bombs;                      // bombs in hand at the start
  int32_t Returns[MaxReturns]{};  // frames until each own bomb lying about hands one back
  int ReturnCount = 0;
  int16_t Path[MaxRoute]{};     // the walk so far, start first
  int32_t Arrive[MaxRoute]{};   // the frame the player stands square on each of its cells
  int Laid = 0;                 // bombs laid along it
  int Gained = 0;               // bombs picked up along it, for the cells after the bonus
  int32_t TrailAt = Never;      // when the first of them goes off (they set each other off)
  uint8_t Crossed[PadCells]{};  // how many of their crosses cover each cell
  bool OnPath[PadCells]{};      // cells of the walk: its bombs shut them behind it
  int Tries = 0;
  int16_t Best[MaxRoute]{};  // the best walk found, and its length and worth
  int BestLength = 0;
  int BestScore = INT_MIN;
};

// Bombs handed back by frame `t`.
int ReturnedBy(const TWalk& w, int32_t t) {
  int n = 0;
  for (int i = 0; i < w.ReturnCount; ++i) n += w.Returns[i] <= t;
  return n;
}

// Whether an extra bomb lies open on the floor of `cell`: taking it lengthens the trail.
bool HoldsBombBonus(int cell) {
  const int at = CellIndex(PadX(cell), PadY(cell));
  return Arena.Terrain[at] == TerrainFloor && Arena.Item[at] == BonusBomb;
}

// Whether the player lays a bomb on `cell` when it steps onto it at frame `t`.
bool LaysOn(const TWalk& w, int cell, int32_t t) {
  const int x = PadX(cell), y = PadY(cell);
  return w.Bombs + w.Gained + ReturnedBy(w, t) > w.Laid && CellAt(Arena, x, y) == TerrainFloor &&
         !BombAt(x, y);
}

// Adds (or, with -1, takes back) the cross of a trail bomb on `cell`.
void MarkCross(TWalk& w, int cell, int by) {
  ForEachBlastCell(Arena, PadX(cell), PadY(cell), w.P.BombLength, [&](int x, int y) {
    w.Crossed[PadIndex(x, y)] = static_cast<uint8_t>(w.Crossed[PadIndex(x, y)] + by);
  });
}

// Open ways on from a refuge once the trail has gone off: steps off the walk, out of every
// cross.
int WaysOn(const TWalk& w, int cell) {
  int n = 0;
  for (int j = 0; j < 4; ++j) {
    const int c = cell + PadStep[j];
    n += w.V.Walk[c] == 0 && !w.V.Unsafe[c] && w.Crossed[c] == 0 && !w.OnPath[c];
  }
  return n;
}

// The frame, slack included, by which the player has left the walk's cell `i` for the next
// one: its rounded cell is the next one half a cell after it sets off.
int32_t LeavesAt(const TWalk& w, int i) {
  return w.Arrive[i + 1] - w.Pace.Cell + w.Pace.Half + w.Pace.Margin;
}

// Longest the player waits on a cell for a flame beside it to die.
constexpr int32_t LongestWait = 60;

// The frame the player, standing square on a cell from `arrive`, can stand on its neighbour
// `cell`: a cell away, or once the flame on it has died (the flames of a trail gone off stand
// about the refuge it waits on); Never for a cell it may not enter.
int32_t EnterAt(const TWalk& w, int cell, int32_t arrive) {
  if (w.V.Blast[cell] != 0) return arrive + w.Pace.Cell;
  // No flame, yet barred: a monster's reach, or a pillar about to fall.
  const int32_t burns = FlameLeft(PadX(cell), PadY(cell));
  if (burns == 0 || burns > LongestWait) return Never;
  return std::max(arrive, burns + 1 - w.Pace.Half) + w.Pace.Cell;
}

// Keeps the walk ending on the path's last cell when that cell is a refuge: out of every
// cross, every cell of a cross on the way left before the trail goes off (it sets off the
// bombs it reaches), and no bomb laid on it as the player gets there. A bomb handed back while
// it waits goes down there too, with the trail's flames still about: such a refuge is the last
// choice.
void Consider(TWalk& w, int length, int32_t arrive) {
  const int cell = w.Path[length - 1];
  if (w.V.Unsafe[cell] || w.Crossed[cell] != 0) return;
  for (int i = 0; i + 1 < length; ++i) {
    const int c = w.Path[i];
    if ((w.Crossed[c] != 0 || w.V.Unsafe[c]) && LeavesAt(w, i) >= w.TrailAt) return;
  }
  if (LaysOn(w, cell, arrive)) return;
  const bool handedBack = w.TrailAt != Never && LaysOn(w, cell, w.TrailAt);
  const int32_t spare =
      w.TrailAt == Never ? SpareCap : std::min(w.TrailAt - LeavesAt(w, length - 2), SpareCap);
  const int score =
      1000 * std::min(WaysOn(w, cell), 2) - (handedBack ? 3000 : 0) + spare - 4 * length;
  if (score <= w.BestScore) return;
  w.BestScore = score, w.BestLength = length;
  std::copy(w.Path, w.Path + length, w.Best);
}

// Depth first from the path's last cell; the bomb the player lays there, if any, goes down at
// `layAt`.
void Extend(TWalk& w, int length, int32_t layAt) {
  const int cell = w.Path[length - 1];
  const int32_t arrive = w.Arrive[length - 1];
  const bool lays = LaysOn(w, cell, layAt);
  const int32_t trailBefore = w.TrailAt;
  if (lays) {
    ++w.Laid;
    w.TrailAt = std::min({w.TrailAt, w.Fuse == Never ? Never : layAt + w.Fuse, w.V.Blast[cell]});
    MarkCross(w, cell, 1);
  }
  if (!lays) Consider(w, length, arrive);
  const bool gains = HoldsBombBonus(cell);
  const bool crossed = w.Crossed[cell] != 0 || w.V.Unsafe[cell];
  w.Gained += gains;
  for (int j = 0; j < 4 && length < MaxRoute && w.Tries < MaxTries; ++j) {
    const int c = cell + PadStep[j];
    if (w.OnPath[c] || w.V.Walk[c] != 0) continue;
    const int32_t enter = EnterAt(w, c, arrive);
    if (enter == Never) continue;
    // Off this cell before its blast or the trail's, and through the next before its own.
    const int32_t leaveHere = enter - w.Pace.Cell + w.Pace.Half + w.Pace.Margin;
    if (w.V.Blast[cell] <= leaveHere || (crossed && leaveHere >= w.TrailAt)) continue;
    if (w.V.Blast[c] != 0 && w.V.Blast[c] <= int64_t{enter} + w.Pace.Half + w.Pace.Margin) continue;
    ++w.Tries;
    w.OnPath[c] = true, w.Path[length] = static_cast<int16_t>(c), w.Arrive[length] = enter;
    Extend(w, length + 1, enter - w.Pace.Cell + w.Pace.Half);
    w.OnPath[c] = false;
  }
  w.Gained -= gains;
  if (lays) --w.Laid, w.TrailAt = trailBefore, MarkCross(w, cell, -1);
}

// Frames until each of the player's own bombs lying about goes off (chains included) and so
// hands a bomb back; held ones never do.
void GatherReturns(TWalk& w) {
  for (const TBomb* b = Bombs; b && w.ReturnCount < MaxReturns; b = b->Next)
    if (b->Owner == w.P.Index && !b->Trigger && InGrid(Arena, b->X, b->Y))
      w.Returns[w.ReturnCount++] = std::min(b->Fuse, w.V.Blast[PadIndex(b->X, b->Y)]);
}
}  // namespace

int PlanCursedWalk(const TPlayer& p, const TView& v, int start, const TPace& pace, int16_t* route,
                   int capacity) {
  TWalk w{p, v, pace, OwnFuse(p), std::max(p.BombsLeft, 0), {}, 0, {}};
  GatherReturns(w);
  // The bomb on the start cell goes down as soon as the player's rounded cell is that one.
  const bool onStart = PadIndex(RoundedCellX(p), RoundedCellY(p)) == start;
  const int32_t firstLay = onStart ? 0 : std::max(pace.Start - pace.Half, 0);
  w.Path[0] = static_cast<int16_t>(start), w.OnPath[start] = true, w.Arrive[0] = pace.Start;
  Extend(w, 1, firstLay);
  const int n = std::min(w.BestLength, capacity);
  std::copy(w.Best, w.Best + n, route);
  return n;
}

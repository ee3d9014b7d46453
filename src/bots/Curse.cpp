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

// Frames until the player, walking on, has left the path's cell `i`: its rounded cell is the
// next one.
int32_t LeavesAt(const TWalk& w, int i) {
  return w.Pace.Start + i * w.Pace.Cell + w.Pace.Half + w.Pace.Margin;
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

// Depth first from the path's last cell, stood on at frame `arrive`; the bomb it lays there,
// if any, was laid at `layAt`.
void Extend(TWalk& w, int length, int32_t arrive, int32_t layAt) {
  const int cell = w.Path[length - 1];
  const bool lays = LaysOn(w, cell, layAt);
  const int32_t trailBefore = w.TrailAt;
  if (lays) {
    ++w.Laid;
    w.TrailAt = std::min({w.TrailAt, layAt == Never ? Never : layAt + w.Fuse, w.V.Blast[cell]});
    MarkCross(w, cell, 1);
  }
  if (!lays) Consider(w, length, arrive);
  // A cell of a cross left too late stays too late however far the walk goes on.
  const bool stuck =
      (w.Crossed[cell] != 0 || w.V.Unsafe[cell]) && LeavesAt(w, length - 1) >= w.TrailAt;
  const bool gains = HoldsBombBonus(cell);
  w.Gained += gains;
  const int32_t next = arrive + w.Pace.Cell;
  const int32_t leave = LeavesAt(w, length);
  for (int j = 0; j < 4 && !stuck && length < MaxRoute && w.Tries < MaxTries; ++j) {
    const int c = cell + PadStep[j];
    if (w.OnPath[c] || w.V.Walk[c] != 0 || w.V.Blast[c] <= leave) continue;
    ++w.Tries;
    w.OnPath[c] = true, w.Path[length] = static_cast<int16_t>(c);
    Extend(w, length + 1, next, arrive + w.Pace.Half);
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
  w.Path[0] = static_cast<int16_t>(start), w.OnPath[start] = true;
  Extend(w, 1, pace.Start, firstLay);
  const int n = std::min(w.BestLength, capacity);
  std::copy(w.Best, w.Best + n, route);
  return n;
}

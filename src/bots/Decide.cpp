// What a computer player does next: flee a coming blast, lay a bomb it can walk away from,
// fire its held bombs once clear of them, go for a bonus, a wood to burn or an opponent.
//
// A look builds the player's picture of the arena on the monsters' padded walk grid, marks
// the blast cells of every bomb as the monsters' danger marks do, with the frames left until
// each blast comes (chains included), and searches breadth first from the player's cell:
// a cell counts as reachable only if the player would be through it before its blast comes.
// The monsters' depth-first numbers are path lengths, not distances, so they cannot tell
// whether a way out is quick enough; the breadth-first order can.
#include <algorithm>
#include <climits>
#include <cmath>

#include "arena/pole.h"
#include "bots/Mind.h"
#include "monsters/Pathing.h"
#include "monsters/monsters.h"
#include "players/players.h"
#include "shell/Main.h"

namespace {
constexpr int32_t Never = INT32_MAX;  // no blast is coming
constexpr int MaxBombs = 256;         // bombs a look follows
constexpr int ScanCells = 400;        // nearest reachable cells weighed as goals
constexpr int WoodValue = 10;         // worth of one wood a bomb would burn

// One player's picture of the arena.
struct TView {
  uint16_t Walk[PadCells];  // 0 where the player may step, padded
  int32_t Blast[PadCells];  // frames until a blast reaches the cell; 0 burning now; Never
  bool Unsafe[PadCells];    // in the cross of some bomb (its own held ones too), or burning
};

// The breadth-first search from the player's cell.
struct TSearch {
  int16_t Dist[PadCells];        // cells from the start; -1 not reached
  uint8_t First[PadCells];       // direction of the first step towards the cell; 4 the start
  int16_t Order[MaxArenaCells];  // reached cells, nearest first
  int Count;                     // cells in Order
};

// How fast the player gets about, in frames.
struct TPace {
  int32_t Start;   // to stand square on its own cell
  int32_t Cell;    // to cross one cell
  int32_t Margin;  // slack kept before a blast
};

// A bomb as a look sees it.
struct TBombTime {
  int32_t X, Y, Length;
  int32_t Time;  // frames until it goes off; Never for the player's own held ones
};
TBombTime List[MaxBombs + 1];
uint16_t BombIndex[PadCells];  // list index + 1 on a bomb's cell

// The live bombs and a planned one, each with the frames until it goes off: a held bomb of
// another player may be fired at any moment, one of the player's own waits for it; a bomb in
// a blast goes off one frame after it.
int GatherBombs(const TPlayer& me, const TBombTime* planned) {
  int n = 0;
  for (const TBomb* b = Bombs; b && n < MaxBombs; b = b->Next) {
    int32_t t = b->Trigger ? (b->Owner == me.Index ? Never : 1) : std::max(b->Fuse, 1);
    List[n++] = {b->X, b->Y, b->Length, t};
  }
  if (planned) List[n++] = *planned;
  for (int i = 0; i < n; ++i)
    if (InGrid(Arena, List[i].X, List[i].Y)) BombIndex[PadIndex(List[i].X, List[i].Y)] = i + 1;
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < n; ++i) {
      if (List[i].Time == Never) continue;
      ForEachBlastCell(Arena, List[i].X, List[i].Y, List[i].Length, [&](int x, int y) {
        int k = BombIndex[PadIndex(x, y)];
        if (k == 0 || List[k - 1].Time <= List[i].Time + 1) return;
        List[k - 1].Time = List[i].Time + 1;
        changed = true;
      });
    }
  }
  for (int i = 0; i < n; ++i)
    if (InGrid(Arena, List[i].X, List[i].Y)) BombIndex[PadIndex(List[i].X, List[i].Y)] = 0;
  return n;
}

// A cell no one should stand on: no way through and no place to stay.
void Forbid(TView& v, int x, int y) {
  if (!InGrid(Arena, x, y)) return;
  v.Blast[PadIndex(x, y)] = 0;
  v.Unsafe[PadIndex(x, y)] = true;
}

// Monsters and Monster-form opponents kill by touch, unless the player is safe from them.
void ForbidToucher(const TPlayer& me, TView& v) {
  if (me.GodTime != 0 || me.MonsterTime != 0) return;
  for (const TMonster* m : Monsters) {
    if (!m || !m->InUse) continue;
    int x = MonsterCellX(*m), y = MonsterCellY(*m);
    Forbid(v, x, y);
    Forbid(v, x + Directions[m->Direction].dx, y + Directions[m->Direction].dy);
  }
  for (const TPlayer& o : Players) {
    if (&o == &me || !o.Alive || o.MonsterTime == 0) continue;
    int x = RoundedCellX(o), y = RoundedCellY(o);
    for (const TDirection& d : Directions) Forbid(v, x + d.dx, y + d.dy);
  }
}

// The walk grid of the player's powers: the monsters' one for plain walking, otherwise cell
// by cell as the player step tests it.
void FillWalk(const TPlayer& me, TView& v) {
  static uint16_t grid[MaxArenaCells];
  const int w = GridWidth(Arena), h = GridHeight(Arena);
  if (me.NoClipTime == 0 && me.BombClipTime == 0) {
    FillWalkGrid(Arena, grid);
  } else {
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) grid[CellIndex(x, y)] = Enterable(me, x, y) ? 0 : GridBlocked;
  }
  PadGrid(grid, w, h, v.Walk);
}

// The player's picture of the arena, with a bomb it plans to lay if any.
void BuildView(const TPlayer& me, const TBombTime* planned, TView& v) {
  FillWalk(me, v);
  std::fill(std::begin(v.Blast), std::end(v.Blast), Never);
  std::fill(std::begin(v.Unsafe), std::end(v.Unsafe), false);
  int n = GatherBombs(me, planned);
  for (int i = 0; i < n; ++i)
    ForEachBlastCell(Arena, List[i].X, List[i].Y, List[i].Length, [&](int x, int y) {
      int c = PadIndex(x, y);
      v.Blast[c] = std::min(v.Blast[c], List[i].Time);
      v.Unsafe[c] = true;
    });
  const int w = GridWidth(Arena), h = GridHeight(Arena);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      if (IsLiveFlame(Arena.Flame[CellIndex(x, y)])) Forbid(v, x, y);
  ForbidToucher(me, v);
}

// Breadth first from `start`, through cells the player would have left before their blast.
void Search(const TView& v, int start, const TPace& pace, TSearch& s) {
  std::fill(std::begin(s.Dist), std::end(s.Dist), -1);
  s.Dist[start] = 0;
  s.First[start] = 4;
  s.Order[0] = static_cast<int16_t>(start);
  s.Count = 1;
  for (int i = 0; i < s.Count; ++i) {
    int c = s.Order[i], d = s.Dist[c] + 1;
    int64_t leave = pace.Start + int64_t{d} * pace.Cell + pace.Cell / 2 + pace.Margin;
    for (int j = 0; j < 4; ++j) {
      int n = c + PadStep[j];
      if (s.Dist[n] >= 0 || v.Walk[n] != 0 || v.Blast[n] <= leave) continue;
      s.Dist[n] = static_cast<int16_t>(d);
      s.First[n] = c == start ? static_cast<uint8_t>(j) : s.First[c];
      s.Order[s.Count++] = static_cast<int16_t>(n);
    }
  }
}

TPace PaceOf(const TPlayer& p, const TBotTraits& t) {
  long double step = std::max(p.Speed * SpeedFactor, 0.05L);
  long double off = p.OffsetX + p.OffsetY;  // at most one of them is nonzero
  long double square = off > 16 ? 32 - off : off;
  return {static_cast<int32_t>(std::ceil(square / step)),
          static_cast<int32_t>(std::ceil(32 / step)), t.Margin / SpeedFactor};
}

// The nearest reached cell out of every cross, if any.
int NearestSafe(const TView& v, const TSearch& s) {
  for (int i = 0; i < s.Count; ++i)
    if (!v.Unsafe[s.Order[i]]) return s.Order[i];
  return -1;
}

// Away from a coming blast: to the nearest safe cell, else where the blast comes last.
int Flee(const TView& v, const TSearch& s) {
  int safe = NearestSafe(v, s);
  if (safe >= 0) return safe;
  int best = s.Order[0];
  for (int i = 1; i < s.Count; ++i)
    if (v.Blast[s.Order[i]] > v.Blast[best]) best = s.Order[i];
  return best;
}

// The other living players, by rounded cell.
struct TOpponents {
  int Count = 0;
  int Cell[3];       // padded cells
  bool Harmless[3];  // GodMode: no bomb hurts it
};
TOpponents OpponentsOf(const TPlayer& me) {
  TOpponents o;
  for (const TPlayer& p : Players) {
    if (&p == &me || !p.Alive) continue;
    o.Cell[o.Count] = PadIndex(RoundedCellX(p), RoundedCellY(p));
    o.Harmless[o.Count++] = p.GodTime != 0;
  }
  return o;
}

// What a bomb of the player on (x, y) would do: woods not yet doomed that it burns, and
// opponents in its cross.
int BombWorth(const TPlayer& me, const TView& v, const TOpponents& o, const TBotTraits& t, int x,
              int y) {
  int worth = 0;
  ForEachBlastCell(Arena, x, y, me.BombLength, [&](int cx, int cy) {
    int c = PadIndex(cx, cy);
    if (Arena.Terrain[CellIndex(cx, cy)] == TerrainWood && !v.Unsafe[c]) worth += WoodValue;
    for (int i = 0; i < o.Count; ++i)
      if (o.Cell[i] == c && !o.Harmless[i]) worth += t.HuntValue;
  });
  return worth;
}

// Worth of a bonus to the player. Freeze and MultiBomb land on the others: Freeze is always
// worth it; MultiBomb only with no opponent near, whose bombs would then rain around us.
int BonusWorth(const TPlayer& me, const TOpponents& o, uint8_t item) {
  switch (item) {
    case BonusPower:
    case BonusBomb:
      return 40;
    case BonusSpeed:
      return me.Speed < 4 ? 30 : 0;
    case BonusFreeze:
      return 35;
    case BonusGodMode:
    case BonusMonster:
      return 30;
    case BonusTrigger:
      return 20;
    case BonusBombLive:
    case BonusBombClip:
    case BonusNoClip:
      return 10;
    case BonusMultiBomb: {
      int me_cell = PadIndex(RoundedCellX(me), RoundedCellY(me));
      for (int i = 0; i < o.Count; ++i) {
        int dx = o.Cell[i] / PadStride - me_cell / PadStride;
        int dy = o.Cell[i] % PadStride - me_cell % PadStride;
        if (std::abs(dx) + std::abs(dy) < 7) return 0;
      }
      return 25;
    }
    default:
      return 0;
  }
}

// Cell (x, y) of a padded index.
int PadX(int cell) { return cell / PadStride - 1; }
int PadY(int cell) { return cell % PadStride - 1; }

// The player may lay a bomb on its own cell now.
bool CanLay(const TPlayer& p, int cx, int cy) {
  return p.OffsetX == 0 && p.OffsetY == 0 && p.BombsLeft > 0 && p.FreezeTime == 0 &&
         CellAt(Arena, cx, cy) == TerrainFloor && !BombAt(cx, cy);
}

// Whether, with its new bomb on (cx, cy), the player still reaches a cell out of every cross
// in time, the new bomb's cross and the chains it lights included.
bool CanWalkAway(const TPlayer& p, const TPace& pace, int cx, int cy) {
  static TView v;
  static TSearch s;
  TBombTime planned{cx, cy, p.BombLength, EffectiveBombTime() / SpeedFactor};
  BuildView(p, &planned, v);
  Search(v, PadIndex(cx, cy), pace, s);
  return NearestSafe(v, s) >= 0;
}

// Whether some bomb of the player waits for its trigger.
bool HoldsBombs(const TPlayer& p) {
  for (const TBomb* b = Bombs; b; b = b->Next)
    if (b->Trigger && b->Owner == p.Index) return true;
  return false;
}

// The best safe cell near the player to go to: a bonus, a place to bomb woods or opponents
// from, less one for every cell of the way; -1 when nothing is worth the walk.
int BestGoal(const TPlayer& p, const TView& v, const TSearch& s, const TOpponents& o,
             const TBotTraits& t) {
  int best = 0, goal = -1;
  const int cells = std::min(s.Count, ScanCells);
  for (int i = 1; i < cells; ++i) {
    int c = s.Order[i];
    if (v.Unsafe[c]) continue;
    int x = PadX(c), y = PadY(c);
    int worth = 0;
    if (Arena.Terrain[CellIndex(x, y)] == TerrainFloor)
      worth += BonusWorth(p, o, Arena.Item[CellIndex(x, y)]);
    if (p.BombsLeft > 0) worth += BombWorth(p, v, o, t, x, y);
    if (worth - s.Dist[c] > best) best = worth - s.Dist[c], goal = c;
  }
  return goal;
}

// The reached cell nearest to an opponent's, to close in on it.
int Chase(const TSearch& s, const TOpponents& o) {
  int goal = -1, nearest = INT_MAX;
  for (int i = 0; i < o.Count; ++i) {
    if (s.Dist[o.Cell[i]] >= 0 && s.Dist[o.Cell[i]] < nearest)
      nearest = s.Dist[o.Cell[i]], goal = o.Cell[i];
  }
  return goal;
}

// A random neighbour the search reached (so not burning): an easy player's slip.
int Stray(const TSearch& s, int start) {
  int n = start + PadStep[BotRandom(4)];
  return s.Dist[n] >= 0 ? n : start;
}
}  // namespace

bool Burning(int x, int y) { return OnArena(x, y) && IsLiveFlame(Arena.Flame[CellIndex(x, y)]); }

TBotChoice LookAtArena(const TPlayer& p, const TBotTraits& t) {
  const int cx = RoundedCellX(p), cy = RoundedCellY(p);
  TBotChoice choice{cx, cy, false, false};
  if (!InGrid(Arena, cx, cy)) return choice;
  static TView view;
  static TSearch search;
  BuildView(p, nullptr, view);
  const TPace pace = PaceOf(p, t);
  const int start = PadIndex(cx, cy);
  Search(view, start, pace, search);
  // The step towards a goal cell; its first step must not lead into a cross unless fleeing.
  auto toward = [&](int goal, bool fleeing) {
    uint8_t d = search.First[goal];
    int n = start + PadStep[d];
    if (!fleeing && view.Unsafe[n]) return;
    choice.GoalX = cx + Directions[d].dx;
    choice.GoalY = cy + Directions[d].dy;
  };
  if (view.Unsafe[start]) {
    toward(Flee(view, search), true);
    return choice;
  }
  if (HoldsBombs(p)) choice.Trigger = true;  // clear of every cross, its own held ones too
  if (!choice.Trigger && t.StrayIn != 0 && BotRandom(t.StrayIn) == 0) {
    toward(Stray(search, start), true);
    return choice;
  }
  const TOpponents opponents = OpponentsOf(p);
  if (!choice.Trigger && CanLay(p, cx, cy) && BombWorth(p, view, opponents, t, cx, cy) > 0 &&
      ((t.CarelessIn != 0 && BotRandom(t.CarelessIn) == 0) || CanWalkAway(p, pace, cx, cy))) {
    choice.Bomb = true;
    return choice;
  }
  int goal = BestGoal(p, view, search, opponents, t);
  if (goal < 0 && t.ChaseValue > 0) goal = Chase(search, opponents);
  if (goal >= 0) toward(goal, false);
  return choice;
}

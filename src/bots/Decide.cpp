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
#include <iterator>

#include "arena/arena.h"
#include "bots/Mind.h"
#include "bots/bots.h"
#include "core/Clock.h"
#include "monsters/Pathing.h"
#include "monsters/monsters.h"
#include "players/players.h"

namespace {
constexpr int32_t Never = INT32_MAX;  // no blast is coming
constexpr int MaxBombs = 256;         // bombs a look follows
constexpr int ScanCells = 160;        // nearest reachable cells weighed as goals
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
TBombTime List[MaxBombs + 4];
uint16_t BombIndex[PadCells];  // list index + 1 on a bomb's cell

// Bombs that are not there yet: the player's own planned one, and those its opponents might
// lay where they stand.
struct TPlanned {
  TBombTime Bomb[4];
  int Count = 0;
};

// The live bombs and the planned ones, each with the frames until it goes off: a held bomb of
// another player may be fired at any moment, one of the player's own waits for it; a bomb in
// a blast goes off one frame after it.
int GatherBombs(const TPlayer& me, const TPlanned& planned) {
  int n = 0;
  for (const TBomb* b = Bombs; b && n < MaxBombs; b = b->Next) {
    int32_t t = b->Trigger ? (b->Owner == me.Index ? Never : 1) : std::max(b->Fuse, 1);
    List[n++] = {b->X, b->Y, b->Length, t};
  }
  for (int i = 0; i < planned.Count; ++i) List[n++] = planned.Bomb[i];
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

// Frames a way planned now must stay open: until the player's own bombs (the planned one
// too) have gone off, or a fuse's time when it has none, and a second more.
int32_t Horizon(const TPlayer& me, const TPlanned& planned) {
  int32_t horizon = planned.Count > 0 ? planned.Bomb[0].Time : 0;
  for (const TBomb* b = Bombs; b; b = b->Next)
    if (b->Owner == me.Index && !b->Trigger) horizon = std::max(horizon, b->Fuse);
  if (horizon == 0) horizon = EffectiveBombTime() / SpeedFactor;
  return horizon + 60 / SpeedFactor;
}

// The walk grid of the player's powers that outlast the horizon (a way through wood or bombs
// that closes while the player is on it can shut it in): the monsters' one for plain
// walking, otherwise cell by cell as the player step tests it.
void FillWalk(const TPlayer& me, int32_t horizon, TView& v) {
  static uint16_t grid[MaxArenaCells];
  const int w = GridWidth(Arena), h = GridHeight(Arena);
  TPlayer walker = me;
  auto lasting = [&](int32_t power) { return power < 0 || power > horizon; };
  if (!lasting(walker.NoClipTime)) walker.NoClipTime = 0;
  if (!lasting(walker.BombClipTime)) walker.BombClipTime = 0;
  if (walker.NoClipTime == 0 && walker.BombClipTime == 0) {
    FillWalkGrid(Arena, grid);
  } else {
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) grid[CellIndex(x, y)] = Enterable(walker, x, y) ? 0 : GridBlocked;
  }
  PadGrid(grid, w, h, v.Walk);
}

// The player's picture of the arena, with the bombs planned.
void BuildView(const TPlayer& me, const TPlanned& planned, TView& v) {
  FillWalk(me, Horizon(me, planned), v);
  // Only arena cells are read: the frame around them never lets a search through.
  const int w = GridWidth(Arena), h = GridHeight(Arena);
  for (int x = 0; x < w; ++x) {
    std::fill_n(v.Blast + PadIndex(x, 0), h, Never);
    std::fill_n(v.Unsafe + PadIndex(x, 0), h, false);
  }
  int n = GatherBombs(me, planned);
  for (int i = 0; i < n; ++i)
    ForEachBlastCell(Arena, List[i].X, List[i].Y, List[i].Length, [&](int x, int y) {
      int c = PadIndex(x, y);
      v.Blast[c] = std::min(v.Blast[c], List[i].Time);
      v.Unsafe[c] = true;
    });
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      if (IsLiveFlame(Arena.Flame[CellIndex(x, y)])) Forbid(v, x, y);
  ForbidToucher(me, v);
}

// Breadth first from `start`, through cells the player would have left before their blast;
// with `untilSafe`, only until the first cell out of every cross is reached (the start aside).
void Search(const TView& v, int start, const TPace& pace, TSearch& s, bool untilSafe = false) {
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
      if (untilSafe && !v.Unsafe[n]) return;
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

// Cell (x, y) of a padded index.
int PadX(int cell) { return cell / PadStride - 1; }
int PadY(int cell) { return cell % PadStride - 1; }

// The other living players, by rounded cell.
struct TOpponents {
  int Count = 0;
  int Cell[3];               // padded cells
  const TPlayer* Player[3];  // their records
  int Checks = 0;            // escape checks made for them in this look
};
TOpponents OpponentsOf(const TPlayer& me) {
  TOpponents o;
  for (const TPlayer& p : Players) {
    if (&p == &me || !p.Alive) continue;
    o.Cell[o.Count] = PadIndex(RoundedCellX(p), RoundedCellY(p));
    o.Player[o.Count++] = &p;
  }
  return o;
}

// Open ways out of a cell: neighbours the player may step on, out of every cross.
int Exits(const TView& v, int cell) {
  int n = 0;
  for (int j = 0; j < 4; ++j) n += v.Walk[cell + PadStep[j]] == 0 && !v.Unsafe[cell + PadStep[j]];
  return n;
}

// Whether an opponent stands within three cells (as the crow walks) of a cell.
bool NearOpponent(const TOpponents& o, int cell) {
  for (int i = 0; i < o.Count; ++i)
    if (std::abs(PadX(o.Cell[i]) - PadX(cell)) + std::abs(PadY(o.Cell[i]) - PadY(cell)) <= 3)
      return true;
  return false;
}

// The safe cell to flee to: the nearest, or for a cautious player the roomiest of those a few
// steps further, away from opponents, where a bomb laid next cannot shut it in.
int SafeTarget(const TView& v, const TSearch& s, const TOpponents& o, bool cautious) {
  int nearest = NearestSafe(v, s);
  if (nearest < 0 || !cautious) return nearest;
  int best = nearest, bestScore = INT_MIN;
  for (int i = 0; i < s.Count && s.Dist[s.Order[i]] <= s.Dist[nearest] + 3; ++i) {
    int c = s.Order[i];
    if (v.Unsafe[c]) continue;
    int score = 4 * Exits(v, c) - s.Dist[c] - (NearOpponent(o, c) ? 6 : 0);
    if (score > bestScore) bestScore = score, best = c;
  }
  return best;
}

// Away from a coming blast: to a safe cell; with none in reach, to the nearest one that a
// flight without slack still makes; else where the blast comes last.
int Flee(const TView& v, TSearch& s, const TOpponents& o, bool cautious, int start, TPace pace) {
  int safe = SafeTarget(v, s, o, cautious);
  if (safe >= 0) return safe;
  pace.Margin = -pace.Cell / 2;
  Search(v, start, pace, s);
  safe = NearestSafe(v, s);
  if (safe >= 0) return safe;
  int best = s.Order[0];
  for (int i = 1; i < s.Count; ++i)
    if (v.Blast[s.Order[i]] > v.Blast[best]) best = s.Order[i];
  return best;
}

// Takes the cells of the opponents and their neighbours out of the player's ways: a wary
// flight does not run past someone who may drop a bomb in its path.
void ShutOpponents(TView& v, const TOpponents& o, int start) {
  for (int i = 0; i < o.Count; ++i)
    for (int j = 0; j < 5; ++j) {
      int c = o.Cell[i] + PadStep[j];
      if (c != start) v.Walk[c] = GridBlocked;
    }
}

// Where a player in a cross runs to: a cautious one first tries a wary flight, past no
// opponent; otherwise, or if that finds no safe cell, it flees as it can. The search ends
// as the one the choice was made from.
int Escape(const TView& v, TSearch& s, const TOpponents& o, bool cautious, int start,
           const TPace& pace) {
  if (cautious) {
    static TView wary;
    wary = v;
    ShutOpponents(wary, o, start);
    Search(wary, start, pace, s);
    int safe = SafeTarget(wary, s, o, true);
    if (safe >= 0) return safe;
    Search(v, start, pace, s);
  }
  return Flee(v, s, o, cautious, start, pace);
}

// Escape checks for opponents a look may make; each is a whole search.
constexpr int MaxChecks = 3;

// Whether the opponent finds no way out of a bomb of the player on (x, y), as far as it can
// be told now.
bool Cornered(const TPlayer& me, const TPlayer& opponent, int x, int y);

// What a bomb of the player on (x, y) would do: woods not yet doomed that it burns, and
// opponents in its cross; a cautious player counts those it would corner in full, the others
// at a quarter, as pressure that moves them.
int BombWorth(const TPlayer& me, const TView& v, TOpponents& o, const TBotTraits& t, int x, int y) {
  int worth = 0;
  ForEachBlastCell(Arena, x, y, me.BombLength, [&](int cx, int cy) {
    int c = PadIndex(cx, cy);
    if (Arena.Terrain[CellIndex(cx, cy)] == TerrainWood && !v.Unsafe[c]) worth += WoodValue;
    for (int i = 0; i < o.Count; ++i) {
      if (o.Cell[i] != c || o.Player[i]->GodTime != 0) continue;
      if (!t.Cautious) {
        worth += t.HuntValue;
      } else if (o.Checks < MaxChecks) {
        ++o.Checks;
        worth += Cornered(me, *o.Player[i], x, y) ? t.HuntValue : t.HuntValue / 4;
      }
    }
  });
  return worth;
}

// Worth of a bonus to the player. Freeze and MultiBomb land on the others: Freeze is always
// worth it; MultiBomb only with no opponent near, whose bombs would then rain around us, or
// for a cautious player, which rather takes the curse than has it laid on itself.
int BonusWorth(const TPlayer& me, const TOpponents& o, const TBotTraits& t, uint8_t item) {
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
        if (std::abs(dx) + std::abs(dy) < 7 && !t.Cautious) return 0;
      }
      return 25;
    }
    default:
      return 0;
  }
}

// The player may lay a bomb on its own cell now.
bool CanLay(const TPlayer& p, int cx, int cy) {
  return p.OffsetX == 0 && p.OffsetY == 0 && p.BombsLeft > 0 && p.FreezeTime == 0 &&
         CellAt(Arena, cx, cy) == TerrainFloor && !BombAt(cx, cy);
}

// Whether, with its new bomb on (cx, cy), the player still reaches a cell out of every cross
// in time, the new bomb's cross and the chains it lights included; a cautious player also
// counts on every opponent laying a bomb where it stands, which may block its way, and which
// one with the Trigger power may fire at once.
bool CanWalkAway(const TPlayer& p, const TPace& pace, bool cautious, int cx, int cy) {
  static TView v;
  static TSearch s;
  const int32_t fuse = EffectiveBombTime() / SpeedFactor;
  TPlanned planned;
  planned.Bomb[planned.Count++] = {cx, cy, p.BombLength, fuse};
  for (const TPlayer& o : Players)
    if (cautious && &o != &p && o.Alive && o.BombsLeft > 0)
      planned.Bomb[planned.Count++] = {RoundedCellX(o), RoundedCellY(o), o.BombLength,
                                       o.TriggerTime != 0 ? 1 : fuse};
  BuildView(p, planned, v);
  if (cautious) ShutOpponents(v, OpponentsOf(p), PadIndex(cx, cy));
  Search(v, PadIndex(cx, cy), pace, s, true);
  return NearestSafe(v, s) >= 0;
}

bool Cornered(const TPlayer& me, const TPlayer& opponent, int x, int y) {
  static TView v;
  static TSearch s;
  TPlanned planned;
  planned.Bomb[planned.Count++] = {x, y, me.BombLength, EffectiveBombTime() / SpeedFactor};
  BuildView(opponent, planned, v);
  TPace pace = PaceOf(opponent, BotTraits[BotOff]);
  Search(v, PadIndex(RoundedCellX(opponent), RoundedCellY(opponent)), pace, s, true);
  return NearestSafe(v, s) < 0;
}

// Whether a Freeze lies open on the floor where the player can walk, and so can those who
// share its part of the arena: whoever takes it stops everybody else where they stand, in a
// blast or not. One out of reach is left to chance.
bool FreezeInReach(const TSearch& s) {
  for (int i = 0; i < s.Count; ++i) {
    int cell = CellIndex(PadX(s.Order[i]), PadY(s.Order[i]));
    if (Arena.Item[cell] == BonusFreeze && Arena.Terrain[cell] == TerrainFloor) return true;
  }
  return false;
}

// Whether some bomb of the player waits for its trigger.
bool HoldsBombs(const TPlayer& p) {
  for (const TBomb* b = Bombs; b; b = b->Next)
    if (b->Trigger && b->Owner == p.Index) return true;
  return false;
}

// The best safe cell near the player to go to: a bonus, a place to bomb woods or opponents
// from, less one for every cell of the way; -1 when nothing is worth the walk.
int BestGoal(const TPlayer& p, const TView& v, const TSearch& s, TOpponents& o,
             const TBotTraits& t) {
  int best = 0, goal = -1;
  const int cells = std::min(s.Count, ScanCells);
  for (int i = 1; i < cells; ++i) {
    int c = s.Order[i];
    if (v.Unsafe[c]) continue;
    int x = PadX(c), y = PadY(c);
    int worth = 0;
    if (Arena.Terrain[CellIndex(x, y)] == TerrainFloor)
      worth += BonusWorth(p, o, t, Arena.Item[CellIndex(x, y)]);
    if (p.BombsLeft > 0) worth += BombWorth(p, v, o, t, x, y);
    if (worth - s.Dist[c] > best) best = worth - s.Dist[c], goal = c;
  }
  return goal;
}

// The cell of the nearest opponent the player reaches, to close in on it; none once it is
// within two cells, where standing on top of it gains nothing.
int Chase(const TSearch& s, const TOpponents& o) {
  int goal = -1, nearest = INT_MAX;
  for (int i = 0; i < o.Count; ++i) {
    if (s.Dist[o.Cell[i]] >= 0 && s.Dist[o.Cell[i]] <= 2) return -1;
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
  BuildView(p, TPlanned{}, view);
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
  TOpponents opponents = OpponentsOf(p);
  if (view.Unsafe[start]) {
    toward(Escape(view, search, opponents, t.Cautious, start, pace), true);
    return choice;
  }
  if (HoldsBombs(p)) choice.Trigger = true;  // clear of every cross, its own held ones too
  if (!choice.Trigger && t.StrayIn != 0 && BotRandom(t.StrayIn) == 0) {
    toward(Stray(search, start), true);
    return choice;
  }
  if (!choice.Trigger && CanLay(p, cx, cy) && !(t.Cautious && FreezeInReach(search)) &&
      BombWorth(p, view, opponents, t, cx, cy) > 0 &&
      ((t.CarelessIn != 0 && BotRandom(t.CarelessIn) == 0) ||
       CanWalkAway(p, pace, t.Cautious, cx, cy))) {
    choice.Bomb = true;
    return choice;
  }
  int goal = BestGoal(p, view, search, opponents, t);
  if (goal < 0 && t.ChaseValue > 0) goal = Chase(search, opponents);
  if (goal >= 0) toward(goal, false);
  return choice;
}

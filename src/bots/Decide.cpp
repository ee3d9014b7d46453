// What a computer player does next: flee a coming blast, lay a bomb it can walk away from,
// fire its held bombs when an opponent stands in their cross, go for a bonus, a wood to burn
// or an opponent, and the route of cells that takes it there. Each look works on the
// player's picture of the arena (bots/View.h).
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "arena/arena.h"
#include "bots/Curse.h"
#include "bots/Mind.h"
#include "bots/View.h"
#include "bots/bots.h"
#include "core/Clock.h"
#include "monsters/Pathing.h"
#include "monsters/monsters.h"
#include "players/players.h"

using namespace botview;

namespace {
constexpr int ScanCells = 160;     // nearest reachable cells weighed as goals
constexpr int WoodValue = 10;      // worth of one wood a bomb would burn
constexpr int MonsterValue = 25;   // worth of a monster in a bomb's cross: one fewer to meet
constexpr int GoalHold = 4;        // extra worth of the goal it already walks to
constexpr int GoalChecks = 4;      // bomb goals whose way out one look checks
constexpr int RoomyDetour = 1;     // cells a roomy flight may go past the nearest refuge
constexpr int NearRefuge = 2;      // cells to a refuge that one way out is enough for
constexpr int RoomyCells = 8;      // a room of plain floor this large is no pocket
constexpr int32_t StillLong = 45;  // frames standing still after which a hard player
                                   // counts on an opponent staying where it is

// The other living players, by rounded cell.
struct TOpponents {
  int Count = 0;
  int Cell[3];               // padded cells
  const TPlayer* Player[3];  // their records
  int Checks = 0;            // escape checks made for them in this look
  bool Bold = false;         // every one a bomb would catch is worth the full hunt value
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

// The safe cell to flee to: the nearest, or for a roomy flight the best of those a few steps
// further, with more ways on and away from monsters, where a bomb laid next cannot shut it in.
// It does not run from opponents: a fight is only won near them.
int SafeTarget(const TView& v, const TSearch& s, bool roomy) {
  int nearest = NearestSafe(v, s);
  if (nearest < 0 || !roomy) return nearest;
  int best = nearest, bestScore = INT_MIN;
  for (int i = 0; i < s.Count && s.Dist[s.Order[i]] <= s.Dist[nearest] + RoomyDetour; ++i) {
    int c = s.Order[i];
    if (v.Unsafe[c]) continue;
    int score = 4 * Exits(v, c) - s.Dist[c] - 2 * (MonsterReach + 1 - MonsterSteps[c]);
    if (score > bestScore) bestScore = score, best = c;
  }
  return best;
}

// Away from a coming blast: to a safe cell; with none in reach, to the nearest one that a
// flight without slack still makes, off each cell of the way before its blast (one that stands
// on a cell as its blast comes dies there); else where the blast comes last, and of those the
// one furthest from the monsters (a monster closing in leaves no cell clear of it).
int Flee(const TView& v, TSearch& s, bool roomy, int start, TPace pace) {
  int safe = SafeTarget(v, s, roomy);
  if (safe >= 0) return safe;
  pace.Margin = 0;
  Search(v, start, pace, s);
  safe = NearestSafe(v, s);
  if (safe >= 0) return safe;
  int best = s.Order[0];
  for (int i = 1; i < s.Count; ++i) {
    const int c = s.Order[i];
    if (v.Blast[c] > v.Blast[best] ||
        (v.Blast[c] == v.Blast[best] && MonsterSteps[c] > MonsterSteps[best]))
      best = c;
  }
  return best;
}

// Takes the cells of the opponents and their neighbours out of the player's ways: a wary
// flight does not run past someone who may drop a bomb in its path. One on the player's own
// cell shuts nothing: they part.
void ShutOpponents(TView& v, const TOpponents& o, int start) {
  for (int i = 0; i < o.Count; ++i)
    for (int j = 0; j < 5 && o.Cell[i] != start; ++j) {
      int c = o.Cell[i] + PadStep[j];
      if (c != start) v.Walk[c] = GridBlocked;
    }
}

// Where a player in a cross runs to: a cautious one first tries a wary flight, past no
// opponent; otherwise, or if that finds no safe cell, it flees as it can. The search ends
// as the one the choice was made from.
int Escape(const TView& v, TSearch& s, const TOpponents& o, bool cautious, bool roomy, int start,
           const TPace& pace) {
  if (cautious) {
    static TView wary;
    wary = v;
    ShutOpponents(wary, o, start);
    Search(wary, start, pace, s);
    int safe = SafeTarget(wary, s, true);
    if (safe >= 0) return safe;
    Search(v, start, pace, s);
  }
  return Flee(v, s, roomy, start, pace);
}

// Escape checks for opponents a look may make; each is a whole search.
constexpr int MaxChecks = 3;

// Whether the opponent finds no way out of a bomb of the player on (x, y), as far as it can
// be told now; a punishing player counts on one that stands still staying put.
bool Cornered(const TPlayer& me, const TPlayer& opponent, bool punishes, int x, int y);

// Cells from a bomb within which it may bar the way of an opponent already in a cross.
constexpr int BarReach = 2;

// Whether an opponent on `cell` is in a cross and near enough to (x, y) for a bomb there to
// bar its way out.
bool MayBar(const TView& v, int cell, int x, int y) {
  return v.Unsafe[cell] && Apart(cell, PadIndex(x, y)) <= BarReach;
}

// Escape checks a merciful player may make in one look before it takes every further opponent
// near its bomb for shut in.
constexpr int MercyChecks = 4 * MaxChecks;

// Whether a bomb of the player on (x, y) leaves an opponent no way out: one in its cross, or
// one nearby in another cross whose way the bomb bars. Each escape check counts in the look's
// checks; past `checks` of them an opponent so placed is taken for shut in.
bool TrapsOpponent(const TPlayer& me, const TView& v, TOpponents& o, bool punishes, int x, int y,
                   int checks = INT_MAX) {
  for (int i = 0; i < o.Count; ++i) {
    if (o.Player[i]->GodTime != 0) continue;
    const bool crossed = InCross(x, y, me.BombLength, PadX(o.Cell[i]), PadY(o.Cell[i]));
    if (!crossed && !MayBar(v, o.Cell[i], x, y)) continue;
    if (o.Checks++ >= checks || Cornered(me, *o.Player[i], punishes, x, y)) return true;
  }
  return false;
}

// What a bomb of the player on (x, y) would do: woods not yet doomed that it burns, and
// opponents in its cross; a cautious player counts those it would corner in full, the others
// at a quarter, as pressure that moves them. A cautious player also counts in full an
// opponent nearby, already in another cross, whose every way out the new bomb bars.
int BombWorth(const TPlayer& me, const TView& v, TOpponents& o, const TBotTraits& t, int x, int y) {
  int worth = 0;
  bool inCross[3] = {};
  ForEachBlastCell(Arena, x, y, me.BombLength, [&](int cx, int cy) {
    int c = PadIndex(cx, cy);
    if (Arena.Terrain[CellIndex(cx, cy)] == TerrainWood && !v.Unsafe[c]) worth += WoodValue;
    if (t.Cautious && MonsterSteps[c] == 0) worth += MonsterValue;
    for (int i = 0; i < o.Count; ++i) {
      if (o.Cell[i] != c || o.Player[i]->GodTime != 0) continue;
      inCross[i] = true;
      if (!t.Cautious || o.Bold) {
        worth += t.HuntValue;
      } else if (o.Checks < MaxChecks) {
        ++o.Checks;
        worth += Cornered(me, *o.Player[i], t.Punishes, x, y) ? t.HuntValue : t.HuntValue / 4;
      }
    }
  });
  for (int i = 0; i < o.Count && t.Cautious; ++i) {
    if (inCross[i] || !MayBar(v, o.Cell[i], x, y) || o.Player[i]->GodTime != 0 ||
        o.Checks >= MaxChecks)
      continue;
    ++o.Checks;
    if (Cornered(me, *o.Player[i], false, x, y)) worth += t.HuntValue;
  }
  return worth > 0 && t.Merciful && TrapsOpponent(me, v, o, false, x, y, MercyChecks) ? 0 : worth;
}

// Worth of a bonus to the player, before its greed. Freeze and MultiBomb land on the others:
// a player that knows the curses wants them most, and rather takes a MultiBomb than has it
// laid on itself; one that does not takes them only in passing, as it takes the small powers.
int BonusWorth(const TPlayer& me, const TBotTraits& t, uint8_t item) {
  switch (item) {
    case BonusPower:
    case BonusBomb:
      return 40;
    case BonusSpeed:
      return me.Speed < 4 ? 30 : 0;
    case BonusFreeze:
    case BonusMultiBomb:
      return t.KnowsCurses ? 60 : 10;
    case BonusGodMode:
    case BonusMonster:
      return 30;
    case BonusTrigger:
      return 20;
    case BonusBombLive:
    case BonusBombClip:
    case BonusNoClip:
      return 10;
    default:
      return 0;
  }
}

// The player may lay a bomb on its own cell now.
bool CanLay(const TPlayer& p, int cx, int cy) {
  return p.OffsetX == 0 && p.OffsetY == 0 && p.BombsLeft > 0 && p.FreezeTime == 0 &&
         CellAt(Arena, cx, cy) == TerrainFloor && !BombAt(cx, cy);
}

// Whether sudden death has begun to close the arena: with the room running out, a cautious
// player no longer keeps its ways out of the opponents' reach, or it would never bomb again.
bool ClosingIn() { return SuddenDeath.On && SuddenDeath.Next > 0; }

// The padded cell of the new bomb the opponents' races of this look were measured around; -1
// none yet: only a look that weighs a bomb needs them.
int CuttersAround = -1;

// Whether, with its new bomb on (cx, cy), the player still reaches a cell out of every cross
// in time, the new bomb's cross and the chains it lights included. A cautious player also
// counts on every opponent that can lay a bomb laying one where it stands, even one caught in the
// new cross, which may bomb before it runs (one with the Trigger power outside it may fire its
// bomb at once), passes no opponent, keeps away from monsters, and wants a refuge close by or
// two ways out, so that one bomb laid later cannot shut it in.
bool CanWalkAway(const TPlayer& p, const TPace& pace, const TBotTraits& t, int cx, int cy) {
  static TView v;
  static TSearch s;
  const int32_t fuse = EffectiveBombTime() / SpeedFactor;
  TPlanned planned;
  planned.Bomb[planned.Count++] = {cx, cy, p.BombLength, OwnFuse(p)};
  for (const TPlayer& o : Players) {
    if (!t.Cautious || &o == &p || !o.Alive || o.BombsLeft == 0 || o.FreezeTime != 0) continue;
    const int ox = RoundedCellX(o), oy = RoundedCellY(o);
    // One caught in the new cross does not fire a bomb it stands on.
    const bool fires = o.TriggerTime != 0 && !InCross(cx, cy, p.BombLength, ox, oy);
    planned.Bomb[planned.Count++] = {ox, oy, o.BombLength, fires ? 1 : fuse};
  }
  BuildView(p, planned, v, t.NoticeWithin / SpeedFactor);
  const int start = PadIndex(cx, cy);
  if (!t.Sound) {
    Search(v, start, pace, s, true);
    return NearestSafe(v, s) >= 0;
  }
  if (t.Cautious && !ClosingIn()) {
    if (CuttersAround != start) MeasureCutters(p, cx, cy), CuttersAround = start;
    RaceCutters(v);
  }
  if (t.Cautious) ShunMonsters(p, v);
  Search(v, start, pace, s);
  for (int i = 0; i < s.Count; ++i) {
    int c = s.Order[i];
    if (v.Unsafe[c] || Exits(v, c) == 0) continue;
    if (!t.Cautious || MonsterSteps[c] > MonsterReach) return true;
  }
  return false;
}

bool Cornered(const TPlayer& me, const TPlayer& opponent, bool punishes, int x, int y) {
  const int32_t fuse = EffectiveBombTime() / SpeedFactor;
  if (punishes && (opponent.FreezeTime > fuse || StillFor[opponent.Index] >= StillLong))
    return true;
  static TView v;
  static TSearch s;
  TPlanned planned;
  const int32_t goesOff = me.TriggerTime != 0 ? 1 : fuse;
  planned.Bomb[planned.Count++] = {x, y, me.BombLength, goesOff};
  // It may wait for the flames about it to die and walk through where they burned.
  BuildView(opponent, planned, v, Never, goesOff / 2);
  // The new bomb bars the way too, to one that stands off it and cannot walk through bombs.
  const int start = PadIndex(RoundedCellX(opponent), RoundedCellY(opponent));
  if (PadIndex(x, y) != start && opponent.BombClipTime == 0) v.Walk[PadIndex(x, y)] = GridBlocked;
  TPace pace = PaceOf(opponent, BotTraits[BotOff].Margin);
  Search(v, start, pace, s, true);
  return NearestSafe(v, s) < 0;
}

// Whether a Freeze lying open on the floor may be taken while the player's new bomb ticks:
// it lies where the player can walk, and so can those who share its part of the arena; or,
// for a cautious player, an opponent stands near enough to walk to it within a fuse (counted
// as the crow walks, which no way beats). Whoever takes it stops everybody else where they
// stand, in a blast or not.
bool FreezeTaken(const TSearch& s, const TOpponents& o, bool cautious) {
  const int32_t fuse = EffectiveBombTime() / SpeedFactor;
  const int w = GridWidth(Arena), h = GridHeight(Arena);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      const int cell = CellIndex(x, y), pad = PadIndex(x, y);
      if (Arena.Item[cell] != BonusFreeze || Arena.Terrain[cell] != TerrainFloor) continue;
      if (s.Dist[pad] >= 0) return true;
      for (int i = 0; i < o.Count && cautious; ++i)
        if (Apart(o.Cell[i], pad) * PaceOf(*o.Player[i], 0).Cell < fuse) return true;
    }
  return false;
}

// Whether some held bomb of the player would catch an opponent now.
bool HeldCrossHolds(const TPlayer& p, const TOpponents& o) {
  bool caught = false;
  for (const TBomb* b = Bombs; b && !caught; b = b->Next) {
    if (!b->Trigger || b->Owner != p.Index) continue;
    ForEachBlastCell(Arena, b->X, b->Y, b->Length, [&](int x, int y) {
      for (int i = 0; i < o.Count; ++i)
        caught |= o.Cell[i] == PadIndex(x, y) && o.Player[i]->GodTime == 0;
    });
  }
  return caught;
}

// Whether the player, clear of every cross, fires its held bombs now: when one would catch
// an opponent, or when they have waited long enough (or it has none left to lay) for the
// woods they burn to be worth more than the trap.
bool FireHeld(const TPlayer& p, const TBotMind& m, const TOpponents& o) {
  if (m.HeldFor == 0) return false;
  if (HeldCrossHolds(p, o)) return true;
  const int32_t patience = (p.BombsLeft > 0 ? 180 : 60) / SpeedFactor;
  return m.HeldFor >= patience;
}

// Sizes of the rooms of plain floor (bombs aside) each cell belongs to; 0 off the floor.
struct TRooms {
  int16_t Size[PadCells];
};
void MeasureRooms(TRooms& r) {
  static int16_t queue[MaxArenaCells];
  std::fill(std::begin(r.Size), std::end(r.Size), int16_t{0});
  static bool seen[PadCells];
  std::fill(std::begin(seen), std::end(seen), false);
  const int w = GridWidth(Arena), h = GridHeight(Arena);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      int start = PadIndex(x, y);
      if (seen[start] || Arena.Terrain[CellIndex(x, y)] != TerrainFloor) continue;
      int n = 0;
      queue[n++] = static_cast<int16_t>(start);
      seen[start] = true;
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < 4; ++j) {
          int c = queue[i] + PadStep[j], cx = PadX(c), cy = PadY(c);
          if (seen[c] || !InGrid(Arena, cx, cy) || Arena.Terrain[CellIndex(cx, cy)] != TerrainFloor)
            continue;
          seen[c] = true;
          queue[n++] = static_cast<int16_t>(c);
        }
      for (int i = 0; i < n; ++i) r.Size[queue[i]] = static_cast<int16_t>(n);
    }
}

// What a look knows besides the arena: who looks, where from, and how it walks.
struct TLook {
  const TPlayer& P;
  TBotMind& Mind;
  const TView& View;
  const TSearch& Found;
  TOpponents& Opponents;
  int Start;
  TPace Pace;
  const TRooms* Rooms;  // the rooms while NoClip runs out in this round; null otherwise
};

// Whether a goal keeps a player with a running NoClip out of pockets: it lies in a room and is
// reached with a second of the power to spare.
bool RoomyGoal(const TLook& k, int cell) {
  if (!k.Rooms) return true;
  int32_t arrive = k.Pace.Start + k.Found.Dist[cell] * k.Pace.Cell + 60 / SpeedFactor;
  return k.Rooms->Size[cell] >= RoomyCells && arrive < k.P.NoClipTime;
}

// The best safe cell near the player to go to: a bonus, a place to bomb woods or opponents
// from, less one for every cell of the way, its present goal held a little; a bomb's place
// only if the player could walk away from that bomb. -1 when nothing is worth the walk.
int BestGoal(const TLook& k) {
  struct TCandidate {
    int Cell, Score;
    bool Bombing;
  };
  static TCandidate list[ScanCells];
  int n = 0;
  const TBotTraits& t = k.Mind.Traits;
  const int cells = std::min(k.Found.Count, ScanCells);
  for (int i = 1; i < cells; ++i) {
    int c = k.Found.Order[i];
    if (k.View.Unsafe[c] || !RoomyGoal(k, c)) continue;
    int x = PadX(c), y = PadY(c);
    int bonus = 0, bomb = 0;
    if (Arena.Terrain[CellIndex(x, y)] == TerrainFloor)
      bonus = BonusWorth(k.P, t, Arena.Item[CellIndex(x, y)]) * t.Greed / 100;
    if (k.P.BombsLeft > 0) bomb = BombWorth(k.P, k.View, k.Opponents, t, x, y);
    int score = bonus + bomb - k.Found.Dist[c] + (c == k.Mind.Goal ? GoalHold : 0);
    if (score > 0) list[n++] = {c, score, score - bomb <= 0};
  }
  for (int checks = 0; n > 0;) {
    int best = 0;
    for (int i = 1; i < n; ++i)
      if (list[i].Score > list[best].Score) best = i;
    TCandidate c = list[best];
    if (!c.Bombing) return c.Cell;
    if (checks++ == GoalChecks) return -1;
    TPace there{0, k.Pace.Cell, k.Pace.Half, k.Pace.Margin};
    if (CanWalkAway(k.P, there, t, PadX(c.Cell), PadY(c.Cell))) return c.Cell;
    list[best] = list[--n];
  }
  return -1;
}

// Where to hunt when nothing else is worth the walk: the reached cell nearest to the nearest
// opponent (its own cell when it can be reached), to corner it or to burn the way to it; none
// once within two cells of one, where standing on top of it gains nothing.
int Hunt(const TLook& k) {
  int goal = -1, bestApart = INT_MAX, bestDist = INT_MAX;
  const int cells = std::min(k.Found.Count, ScanCells * 4);
  for (int i = 0; i < cells; ++i) {
    int c = k.Found.Order[i];
    if (k.View.Unsafe[c] || !RoomyGoal(k, c)) continue;
    for (int j = 0; j < k.Opponents.Count; ++j) {
      int apart = Apart(c, k.Opponents.Cell[j]);
      if (apart < bestApart || (apart == bestApart && k.Found.Dist[c] < bestDist))
        bestApart = apart, bestDist = k.Found.Dist[c], goal = c;
    }
  }
  if (goal < 0 || (bestApart <= 2 && bestDist <= 2)) return -1;
  return goal;
}

// Room between the player and an opponent on its cell or next to it, where neither can bomb
// the other: a reached safe cell a few steps off, away from the opponents, with ways on; one
// of the best few by the player's own generator, so that two players on one cell part.
// -1 when none is near.
int KeepClear(const TLook& k) {
  int closest = INT_MAX;
  for (int j = 0; j < k.Opponents.Count; ++j)
    closest = std::min(closest, Apart(k.Start, k.Opponents.Cell[j]));
  if (closest > 1) return -1;
  constexpr int Choices = 4;
  int goals[Choices], scores[Choices], n = 0;
  for (int i = 1; i < k.Found.Count && k.Found.Dist[k.Found.Order[i]] <= 4; ++i) {
    int c = k.Found.Order[i], apart = INT_MAX;
    if (k.View.Unsafe[c]) continue;
    for (int j = 0; j < k.Opponents.Count; ++j)
      apart = std::min(apart, Apart(c, k.Opponents.Cell[j]));
    if (apart < 2) continue;
    int score = 4 * std::min(apart, 3) + Exits(k.View, c) - k.Found.Dist[c];
    int worst = 0;
    for (int j = 1; j < n; ++j)
      if (scores[j] < scores[worst]) worst = j;
    if (n < Choices)
      worst = n++;
    else if (scores[worst] >= score)
      continue;
    goals[worst] = c, scores[worst] = score;
  }
  return n > 0 ? goals[BotRandom(n)] : -1;
}

// The nearest reached cell of a room, for a player whose NoClip runs out away from one.
int NearestRoom(const TLook& k) {
  for (int i = 0; i < k.Found.Count; ++i) {
    int c = k.Found.Order[i];
    if (k.Rooms->Size[c] >= RoomyCells && !k.View.Unsafe[c]) return c;
  }
  return -1;
}

// A random neighbour the search reached (so not burning): an easy player's slip.
int Stray(const TSearch& s, int start) {
  int n = start + PadStep[BotRandom(4)];
  return s.Dist[n] >= 0 ? n : start;
}

// Whether a flight to `target` along the search's way outruns the bombs MultiBomb lays on the
// first cells of that way, one for each bomb the player has left: none of their crosses
// reaches the target, and the player stands there before the first of them goes off.
bool OutrunsTrail(const TPlayer& p, const TSearch& s, const TPace& pace, int start, int target) {
  static int16_t way[MaxArenaCells];
  int n = 0;
  for (int c = target; c != start; c = s.From[c]) way[n++] = static_cast<int16_t>(c);
  way[n++] = static_cast<int16_t>(start);
  const int bombs = std::min(p.BombsLeft, n);
  if (bombs <= 0) return true;
  if (pace.Start + s.Dist[target] * pace.Cell + pace.Margin >= EffectiveBombTime() / SpeedFactor)
    return false;
  bool caught = false;
  for (int k = 0; k < bombs && !caught; ++k) {
    int c = way[n - 1 - k];
    ForEachBlastCell(Arena, PadX(c), PadY(c), p.BombLength,
                     [&](int x, int y) { caught |= PadIndex(x, y) == target; });
  }
  return !caught;
}

// A cursed player's flight: the nearest safe cell that outruns its trail of bombs, one with a
// way on before a dead end; -1 when there is none.
int OutrunCurse(const TPlayer& p, const TView& v, const TSearch& s, const TPace& pace, int start) {
  for (int open = 2; open >= 1; --open)
    for (int i = 0; i < s.Count; ++i) {
      int c = s.Order[i];
      if (!v.Unsafe[c] && Exits(v, c) >= open && OutrunsTrail(p, s, pace, start, c)) return c;
    }
  return -1;
}

// The refuge a fleeing player keeps running to while it stays safe and not much further than
// the one it would choose now: a flight does not turn back and forth between two.
int HoldRefuge(const TBotMind& m, const TView& v, const TSearch& s, int chosen) {
  const int held = m.Goal;
  if (held < 0 || held == chosen || s.Dist[held] < 0 || v.Unsafe[held] || v.Unsafe[chosen])
    return chosen;
  return s.Dist[held] <= s.Dist[chosen] + GoalHold / 2 ? held : chosen;
}

// The route from the search's start to `goal`: the start itself first (the player may still
// be on its way to it), then each cell to walk through. Cut to the first MaxRoute cells.
void SetRoute(TBotMind& m, const TSearch& s, int start, int goal) {
  int16_t back[MaxArenaCells];
  int n = 0;
  for (int c = goal; c != start; c = s.From[c]) back[n++] = static_cast<int16_t>(c);
  m.RouteLength = 0;
  m.Route[m.RouteLength++] = static_cast<int16_t>(start);
  while (n > 0 && m.RouteLength < MaxRoute) m.Route[m.RouteLength++] = back[--n];
  m.RouteAt = 0;
  m.Goal = static_cast<int16_t>(goal);
}

// The bomb the player lays on its cell in this frame whatever it does: MultiBomb's.
TPlanned CursedBomb(const TPlayer& p) {
  TPlanned planned;
  int x = RoundedCellX(p), y = RoundedCellY(p);
  if (p.MultiBombTime != 0 && p.BombsLeft > 0 && p.FreezeTime == 0 &&
      CellAt(Arena, x, y) == TerrainFloor && !BombAt(x, y))
    planned.Bomb[planned.Count++] = {x, y, p.BombLength, OwnFuse(p)};
  return planned;
}

// The cells a player between two cells may plan from, the one it walks to first, each with
// the frames it needs to stand on it; a player on a cell has that one only.
struct TAnchors {
  int Count = 0;
  int Cell[2];
  int32_t Start[2];
};
TAnchors AnchorsOf(const TPlayer& p, const TBotMind& m) {
  TAnchors a;
  const long double off = p.OffsetX + p.OffsetY;
  const int here = PadIndex(p.X, p.Y);
  const int next = PadIndex(p.X + (p.OffsetX != 0), p.Y + (p.OffsetY != 0));
  if (off == 0) {
    a.Cell[a.Count] = here, a.Start[a.Count++] = std::max(p.FreezeTime, 0);
    return a;
  }
  const int heading = m.RouteAt < m.RouteLength ? m.Route[m.RouteAt] : -1;
  const bool forward = heading == next || (heading != here && off > 16);
  const int32_t thaw = std::max(p.FreezeTime, 0);
  a.Cell[0] = forward ? next : here, a.Start[0] = thaw + FramesFor(p, forward ? 32 - off : off);
  a.Cell[1] = forward ? here : next, a.Start[1] = thaw + FramesFor(p, forward ? off : 32 - off);
  a.Count = 2;
  return a;
}

// Whether a player planning from an anchor gets there, and off it, before a blast comes.
bool AnchorHolds(const TView& v, int cell, const TPace& pace) {
  return v.Blast[cell] > int64_t{pace.Start} + pace.Half + pace.Margin;
}

// The anchor a look plans from and the search from it: the first one the player gets onto in
// time and can stay on or flee from, else the first.
int ChooseAnchor(const TPlayer& p, const TBotMind& m, const TView& v, TSearch& s, TPace& pace) {
  const TAnchors a = AnchorsOf(p, m);
  const TPace base = PaceOf(p, m.Traits.Margin);
  for (int k = 0; k < a.Count; ++k) {
    pace = {a.Start[k], base.Cell, base.Half, base.Margin};
    Search(v, a.Cell[k], pace, s);
    if (AnchorHolds(v, a.Cell[k], pace) && (!v.Unsafe[a.Cell[k]] || NearestSafe(v, s) >= 0))
      return a.Cell[k];
  }
  if (a.Count > 1) {
    pace = {a.Start[0], base.Cell, base.Half, base.Margin};
    Search(v, a.Cell[0], pace, s);
  }
  return a.Cell[0];
}

// A sound player under MultiBomb walks a way planned with the bombs it will lay on it; whether
// one was found.
bool WalkCursed(const TPlayer& p, TBotMind& m, const TView& v, int start, const TPace& pace) {
  const int n = PlanCursedWalk(p, v, start, pace, m.Route, MaxRoute);
  if (n == 0) return false;
  m.RouteLength = static_cast<int16_t>(n), m.RouteAt = 0, m.Goal = m.Route[n - 1];
  return true;
}

// Whether a player caught in a cross lays a bomb before it runs: when the new bomb, lit early
// by the blast it flees, traps an opponent, and the player still walks away with slack to
// spare.
bool ChainsTrap(const TPlayer& p, const TBotTraits& t, const TView& v, TOpponents& o,
                const TPace& pace, int cx, int cy) {
  TPace wary = pace;
  wary.Margin += t.ChainSlack / SpeedFactor;
  return t.ChainSlack >= 0 && CanLay(p, cx, cy) && TrapsOpponent(p, v, o, t.Punishes, cx, cy) &&
         CanWalkAway(p, wary, t, cx, cy);
}

// Cells from the monsters beyond which a refuge is no further from them.
constexpr int ClearOfMonsters = 3;

// A flight with no way out but past a monster takes it: the cells about a monster are barred
// because it may step onto them, but a blast on the cell the player waits on surely comes, and
// so does a monster beside it. Of the cells out of every cross it reaches, it runs to the
// nearest of those furthest from the monsters. Whether it found one, and set the route there.
bool SlipPastMonsters(const TPlayer& p, TBotMind& m, int start, TPace pace) {
  static TView v;
  static TSearch s;
  BuildView(p, CursedBomb(p), v, m.Traits.NoticeWithin / SpeedFactor, 0, false);
  pace.Margin = 0;
  Search(v, start, pace, s);
  auto clearance = [](int cell) { return std::min<int>(MonsterSteps[cell], ClearOfMonsters); };
  int refuge = -1;
  for (int i = 0; i < s.Count; ++i) {
    const int c = s.Order[i];
    if (!v.Unsafe[c] && (refuge < 0 || clearance(c) > clearance(refuge))) refuge = c;
  }
  if (refuge < 0) return false;
  SetRoute(m, s, start, refuge);
  return true;
}

// Cuts a route that is no flight short of its first cell in a cross: the player waits at the
// edge until the blast has passed.
void StopShortOfCrosses(TBotMind& m, const TView& v) {
  for (int i = 1; i < m.RouteLength; ++i)
    if (v.Unsafe[m.Route[i]]) {
      m.RouteLength = static_cast<int16_t>(i);
      return;
    }
}
}  // namespace

bool Burning(int x, int y) { return OnArena(x, y) && IsLiveFlame(Arena.Flame[CellIndex(x, y)]); }

void LookAtArena(const TPlayer& p, TBotMind& m) {
  const TBotTraits& t = m.Traits;
  m.Bomb = m.Trigger = false;
  const int cx = RoundedCellX(p), cy = RoundedCellY(p);
  if (!InGrid(Arena, cx, cy)) return;
  static TView view;
  static TSearch search;
  static TRooms rooms;
  MeasureMonsterSteps();
  CuttersAround = -1;
  BuildView(p, CursedBomb(p), view, t.NoticeWithin / SpeedFactor);
  if (t.Cautious) ShunMonsters(p, view);
  TPace pace;
  const int start = ChooseAnchor(p, m, view, search, pace);
  const bool centred = p.OffsetX == 0 && p.OffsetY == 0;
  TOpponents opponents = OpponentsOf(p);
  opponents.Bold = t.BoldAfter != 0 && m.Age * SpeedFactor > t.BoldAfter;
  const bool roomy = t.Sound || p.MultiBombTime != 0;
  const bool cursed = p.MultiBombTime != 0 && p.FreezeTime == 0;
  if (cursed && t.Sound && WalkCursed(p, m, view, start, pace)) return;
  if (view.Unsafe[start]) {
    if (!cursed && ChainsTrap(p, t, view, opponents, pace, cx, cy)) {
      m.Bomb = true;
      return;
    }
    int safe = cursed ? OutrunCurse(p, view, search, pace, start) : -1;
    if (safe < 0) safe = Escape(view, search, opponents, t.Cautious, roomy, start, pace);
    if (view.Unsafe[safe] && view.Blast[safe] != Never && SlipPastMonsters(p, m, start, pace))
      return;
    SetRoute(m, search, start, HoldRefuge(m, view, search, safe));
    return;
  }
  SetRoute(m, search, start, start);
  if (p.FreezeTime != 0) return;
  if (cursed) return SetRoute(m, search, start, SafeTarget(view, search, true));
  const bool noClipEnds = p.NoClipTime > 0;
  if (noClipEnds) MeasureRooms(rooms);
  TLook look{p, m, view, search, opponents, start, pace, noClipEnds ? &rooms : nullptr};
  if (centred && FireHeld(p, m, opponents)) {
    m.Trigger = true;
    return;
  }
  if (noClipEnds && rooms.Size[start] < RoomyCells) {
    if (int room = NearestRoom(look); room >= 0) return SetRoute(m, search, start, room);
  }
  if (t.StrayIn != 0 && BotRandom(t.StrayIn) == 0)
    return SetRoute(m, search, start, Stray(search, start));
  if (CanLay(p, cx, cy) && !(t.KnowsCurses && FreezeTaken(search, opponents, t.Cautious)) &&
      BombWorth(p, view, opponents, t, cx, cy) > 0 &&
      ((t.CarelessIn != 0 && BotRandom(t.CarelessIn) == 0) || CanWalkAway(p, pace, t, cx, cy))) {
    m.Bomb = true;
    return;
  }
  int goal = KeepClear(look);
  if (goal < 0) goal = BestGoal(look);
  if (goal < 0) goal = Hunt(look);
  if (goal >= 0) SetRoute(m, search, start, goal);
  StopShortOfCrosses(m, view);
}

#include "bots/View.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "arena/arena.h"
#include "core/Clock.h"
#include "monsters/monsters.h"
#include "players/players.h"

namespace botview {
namespace {
constexpr int MaxBombs = 256;  // bombs a look follows
TBombTime List[MaxBombs + 4];
uint16_t BombIndex[PadCells];  // list index + 1 on a bomb's cell

// The live bombs and the planned ones, each with the frames until it goes off: a held bomb of
// another player may be fired at any moment, one of the player's own waits for it; a bomb in
// a blast goes off one frame after it.
int GatherBombs(const TPlayer& me, const TPlanned& planned, int32_t notice) {
  int n = 0;
  for (const TBomb* b = Bombs; b && n < MaxBombs; b = b->Next) {
    if (b->Owner != me.Index && !b->Trigger && b->Fuse > notice) continue;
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

// Monsters and Monster-form opponents kill by touch, unless the player is safe from them. A
// monster may turn any way: with `around`, the cells around it are barred, and two ahead;
// otherwise only its own.
void ForbidToucher(const TPlayer& me, TView& v, bool around) {
  if (me.GodTime != 0 || me.MonsterTime != 0) return;
  for (const TMonster* m : Monsters) {
    if (!m || !m->InUse) continue;
    int x = MonsterCellX(*m), y = MonsterCellY(*m);
    Forbid(v, x, y);
    if (!around) continue;
    for (int j = 0; j < 4; ++j) Forbid(v, x + Directions[j].dx, y + Directions[j].dy);
    Forbid(v, x + 2 * Directions[m->Direction].dx, y + 2 * Directions[m->Direction].dy);
  }
  for (const TPlayer& o : Players) {
    if (&o == &me || !o.Alive || o.MonsterTime == 0) continue;
    int x = RoundedCellX(o), y = RoundedCellY(o);
    Forbid(v, x, y);
    if (!around) continue;
    for (int j = 0; j < 4; ++j) Forbid(v, x + Directions[j].dx, y + Directions[j].dy);
  }
}

// Cells whose pillar falls within this many frames (at 60 a second) are no place to stay.
constexpr int32_t FallWarning = 40;
// Pillars further off than this do not shape a way planned now.
constexpr int32_t FallLookAhead = 600;

// Sudden death's coming pillars: a cell is to be left before its pillar falls, as before a
// blast, and is no place to stay once the fall is near. Walking on through it sooner is fine.
void MarkComingPillars(TView& v) {
  static int cells[MaxArenaCells];
  static int32_t frames[MaxArenaCells];
  const int n = ComingPillars(FallLookAhead / SpeedFactor, cells, frames, MaxArenaCells);
  for (int i = 0; i < n; ++i) {
    const int c = PadIndex(cells[i] / MaxArena, cells[i] % MaxArena);
    v.Blast[c] = std::min(v.Blast[c], frames[i]);
    v.Unsafe[c] |= frames[i] <= FallWarning / SpeedFactor;
  }
}

// Frames a way planned now must stay open: until the player's own bombs (the planned one
// too) have gone off, or a fuse's time when it has none, and a second more.
int32_t Horizon(const TPlayer& me, const TPlanned& planned) {
  int32_t horizon = planned.Count > 0 && planned.Bomb[0].Time != Never ? planned.Bomb[0].Time : 0;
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

}  // namespace

int8_t MonsterSteps[PadCells];
namespace {
// One opponent's race to the cells about it: the frame it could stand square on each.
struct TCutter {
  bool Measured = false;
  int Count = 0;                // cells it reaches in time
  int16_t Cell[MaxArenaCells];  // those cells
  int32_t Eta[MaxArenaCells];   // the frame it stands on each
};
TCutter Cutters[4];  // by slot, for the player now looking

// Breadth first from an opponent on `cell`, over floor without bombs: `start` frames to be
// square on its own cell and `cellFrames` a cell on, as far as `watch`.
void RaceFrom(const uint16_t* walk, int cell, int32_t start, int32_t cellFrames, int32_t watch,
              TCutter& cut) {
  static uint32_t seen[PadCells], stamp = 0;
  if (++stamp == 0) std::fill(std::begin(seen), std::end(seen), 0), stamp = 1;
  cut.Count = 0;
  cut.Cell[cut.Count] = static_cast<int16_t>(cell), cut.Eta[cut.Count++] = start;
  seen[cell] = stamp;
  for (int i = 0; i < cut.Count; ++i) {
    if (cut.Eta[i] + cellFrames > watch) continue;
    for (int j = 0; j < 4; ++j) {
      const int next = cut.Cell[i] + PadStep[j];
      if (seen[next] == stamp || walk[next] != 0) continue;
      seen[next] = stamp;
      cut.Cell[cut.Count] = static_cast<int16_t>(next),
      cut.Eta[cut.Count++] = cut.Eta[i] + cellFrames;
    }
  }
}
}  // namespace

void MeasureCutters(const TPlayer& me, int bx, int by) {
  static uint16_t grid[MaxArenaCells], walk[PadCells];
  const int w = GridWidth(Arena), h = GridHeight(Arena);
  const int32_t watch = (EffectiveBombTime() + 60) / SpeedFactor;
  bool walkKnown = false;
  // By slot, not by the player's Index: a slot out of play is never set up and says 0, so it
  // wiped the race of the player in slot 0 and left its own from an earlier match in place.
  for (int slot = 0; slot < PlayerSlots; ++slot) {
    const TPlayer& o = Players[slot];
    TCutter& cut = Cutters[slot];
    cut.Measured = false;
    if (&o == &me || !o.Alive || o.BombsLeft == 0) continue;
    const int x = RoundedCellX(o), y = RoundedCellY(o);
    if (!InGrid(Arena, x, y)) continue;
    if (!walkKnown) {
      FillWalkGrid(Arena, grid), PadGrid(grid, w, h, walk), walkKnown = true;
      walk[PadIndex(bx, by)] = GridBlocked;
    }
    const TPace pace = PaceOf(o, 0);
    RaceFrom(walk, PadIndex(x, y), pace.Start, pace.Cell, watch, cut);
    cut.Measured = true;
  }
}

void RaceCutters(TView& v) {
  for (const TCutter& cut : Cutters) {
    if (!cut.Measured) continue;
    for (int i = 0; i < cut.Count; ++i)
      v.Blast[cut.Cell[i]] = std::min(v.Blast[cut.Cell[i]], cut.Eta[i]);
  }
}

void MeasureMonsterSteps() {
  static int16_t queue[MaxArenaCells];
  std::fill(std::begin(MonsterSteps), std::end(MonsterSteps), int8_t{MonsterReach + 1});
  int n = 0;
  for (const TMonster* m : Monsters) {
    if (!m || !m->InUse) continue;
    int x = MonsterCellX(*m), y = MonsterCellY(*m);
    if (!InGrid(Arena, x, y) || MonsterSteps[PadIndex(x, y)] == 0) continue;
    MonsterSteps[PadIndex(x, y)] = 0;
    queue[n++] = static_cast<int16_t>(PadIndex(x, y));
  }
  for (int i = 0; i < n; ++i) {
    int c = queue[i], d = MonsterSteps[c] + 1;
    if (d > MonsterReach) continue;
    for (int j = 0; j < 4; ++j) {
      int next = c + PadStep[j], x = next / PadStride - 1, y = next % PadStride - 1;
      if (!InGrid(Arena, x, y) || MonsterSteps[next] <= d ||
          Arena.Terrain[CellIndex(x, y)] != TerrainFloor)
        continue;
      MonsterSteps[next] = static_cast<int8_t>(d);
      queue[n++] = static_cast<int16_t>(next);
    }
  }
}

void ShunMonsters(const TPlayer& me, TView& v) {
  if (me.GodTime != 0 || me.MonsterTime != 0) return;
  const int w = GridWidth(Arena), h = GridHeight(Arena);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      const int c = PadIndex(x, y);
      v.Unsafe[c] |= MonsterSteps[c] <= 2;
    }
}

int32_t FlameLeft(int x, int y) {
  const int at = CellIndex(x, y);
  const uint8_t flame = Arena.Flame[at];
  if (!IsLiveFlame(flame)) return 0;
  return Arena.Timer[at] + (3 - flame % 4) * StageLength(5);
}

void BuildView(const TPlayer& me, const TPlanned& planned, TView& v, int32_t notice,
               int32_t flamesDieIn, bool aroundMonsters) {
  FillWalk(me, Horizon(me, planned), v);
  // Only arena cells are read: the frame around them never lets a search through.
  const int w = GridWidth(Arena), h = GridHeight(Arena);
  for (int x = 0; x < w; ++x) {
    std::fill_n(v.Blast + PadIndex(x, 0), h, Never);
    std::fill_n(v.Unsafe + PadIndex(x, 0), h, false);
  }
  int n = GatherBombs(me, planned, notice);
  for (int i = 0; i < n; ++i)
    ForEachBlastCell(Arena, List[i].X, List[i].Y, List[i].Length, [&](int x, int y) {
      int c = PadIndex(x, y);
      v.Blast[c] = std::min(v.Blast[c], List[i].Time);
      v.Unsafe[c] = true;
    });
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      if (IsLiveFlame(Arena.Flame[CellIndex(x, y)]) && FlameLeft(x, y) >= flamesDieIn)
        Forbid(v, x, y);
  MarkComingPillars(v);
  ForbidToucher(me, v, aroundMonsters);
}

void Search(const TView& v, int start, const TPace& pace, TSearch& s, bool untilSafe) {
  std::fill(std::begin(s.Dist), std::end(s.Dist), -1);
  s.Dist[start] = 0;
  s.From[start] = static_cast<int16_t>(start);
  s.Order[0] = static_cast<int16_t>(start);
  s.Count = 1;
  for (int i = 0; i < s.Count; ++i) {
    int c = s.Order[i], d = s.Dist[c] + 1;
    int64_t leave = pace.Start + int64_t{d} * pace.Cell + pace.Half + pace.Margin;
    for (int j = 0; j < 4; ++j) {
      int n = c + PadStep[j];
      if (s.Dist[n] >= 0 || v.Walk[n] != 0 || v.Blast[n] <= leave) continue;
      s.Dist[n] = static_cast<int16_t>(d);
      s.From[n] = static_cast<int16_t>(c);
      s.Order[s.Count++] = static_cast<int16_t>(n);
      if (untilSafe && !v.Unsafe[n]) return;
    }
  }
}

int32_t FramesFor(const TPlayer& p, long double pixels) {
  long double step = std::max(p.Speed * SpeedFactor, 0.05L);
  return static_cast<int32_t>(std::ceil(pixels / step));
}

TPace PaceOf(const TPlayer& p, int32_t margin) {
  long double off = p.OffsetX + p.OffsetY;  // at most one of them is nonzero
  long double square = off > 16 ? 32 - off : off;
  long double step = std::max(p.Speed * SpeedFactor, 0.05L);
  return {FramesFor(p, square) + std::max(p.FreezeTime, 0), FramesFor(p, 31.5L),
          static_cast<int32_t>(std::floor(16 / step)) + 1, margin / SpeedFactor};
}

int NearestSafe(const TView& v, const TSearch& s) {
  for (int i = 0; i < s.Count; ++i)
    if (!v.Unsafe[s.Order[i]]) return s.Order[i];
  return -1;
}

int Apart(int a, int b) { return std::abs(PadX(a) - PadX(b)) + std::abs(PadY(a) - PadY(b)); }

int Exits(const TView& v, int cell) {
  int n = 0;
  for (int j = 0; j < 4; ++j) n += v.Walk[cell + PadStep[j]] == 0 && !v.Unsafe[cell + PadStep[j]];
  return n;
}

int32_t OwnFuse(const TPlayer& p) {
  return p.TriggerTime != 0 ? Never : EffectiveBombTime() / SpeedFactor;
}

bool InCross(int bx, int by, int length, int x, int y) {
  bool in = false;
  ForEachBlastCell(Arena, bx, by, length, [&](int cx, int cy) { in |= cx == x && cy == y; });
  return in;
}
}  // namespace botview

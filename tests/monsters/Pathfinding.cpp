// The decision of an aligned monster: numbering, danger, escape and wandering.
#include <algorithm>
#include <iterator>
#include <set>

#include "MonsterFixture.h"

namespace {
using PathTest = MonsterTest;

uint16_t StepAt(int x, int y) { return StepGrid[CellIndex(x, y)]; }
uint16_t DangerAt(int x, int y) { return DangerGrid[CellIndex(x, y)]; }

// The decision of a monster on the arena as it stands now (walk grid and danger taken first).
uint8_t Decide(TMonster& m) {
  RebuildWalkGrid(Arena);
  ChooseDirection(m, Arena);
  return m.Direction;
}

// Depth-first, right then down then left then up: a 3 x 3 field is numbered as one spiral.
TEST_F(PathTest, NumbersDepthFirstRightDownLeftUp) {
  OpenArena(3, 3);
  RebuildWalkGrid(Arena);
  std::copy(std::begin(WalkGrid), std::end(WalkGrid), StepGrid);
  FloodSteps(1, 1, 1);
  const uint16_t expected[3][3] = {{7, 8, 9}, {6, 1, 2}, {5, 4, 3}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(StepAt(x, y), expected[y][x]) << x << "," << y;
}

// The start is numbered even on a bomb; walls keep their mark, cut-off floor stays 0.
TEST_F(PathTest, NumbersFromABombAndLeavesTheUnreached) {
  DrawnArena({".b.#.", "...#."});
  RebuildWalkGrid(Arena);
  std::copy(std::begin(WalkGrid), std::end(WalkGrid), StepGrid);
  FloodSteps(1, 0, 1);
  EXPECT_EQ(StepAt(1, 0), 1);
  EXPECT_EQ(StepAt(2, 0), 2);
  EXPECT_EQ(StepAt(2, 1), 3);
  EXPECT_EQ(StepAt(0, 0), 6);
  EXPECT_EQ(StepAt(3, 0), GridBlocked);
  EXPECT_EQ(StepAt(4, 0), 0);
  EXPECT_EQ(StepAt(4, 1), 0);
}

// A start outside the arena, or a first number that could run into the marks, numbers nothing.
TEST_F(PathTest, NumbersNothingFromBadStarts) {
  OpenArena(4, 4);
  const struct {
    int X, Y;
    uint16_t N;
  } cases[] = {{-1, 0, 1}, {4, 0, 1}, {0, 50, 1}, {0, 0, 0}, {0, 0, 63035}, {0, 0, 65535}};
  for (const auto& c : cases) {
    std::fill(std::begin(StepGrid), std::end(StepGrid), 0);
    FloodSteps(c.X, c.Y, c.N);
    EXPECT_EQ(std::count(std::begin(StepGrid), std::end(StepGrid), 0), 2500) << c.X << "," << c.N;
  }
  FloodSteps(0, 0, 63034);
  EXPECT_EQ(StepAt(0, 0), 63034);
  EXPECT_EQ(*std::max_element(std::begin(StepGrid), std::end(StepGrid)), 63034 + 15);
}

struct TDangerCase {
  const char* Name;
  const char* Row;
  int Length;
  const char* Dangerous;  // 'x' under each dangerous cell
};

// Blast lines run up to and including the first pillar or wood; bombs and burning wood on a
// line do not stop it, and a second bomb marks its own line in full.
TEST_F(PathTest, BlastLinesAndFlames) {
  const TDangerCase cases[] = {
      {"open", "..b....", 2, "xxxxx.."},
      {"wood stops, marked", ".b.w..", 3, "xxxx.."},
      {"pillar stops, marked", "b#...", 4, "xx..."},
      {"arena edge", "b...", 9, "xxxx"},
      {"bomb behind bomb", "bb....", 3, "xxxxx."},
      {"flame", ".f..", 1, ".x.."},
  };
  for (const TDangerCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetArena();
    DrawnArena({c.Row}, c.Length);
    RebuildWalkGrid(Arena);
    std::copy(std::begin(WalkGrid), std::end(WalkGrid), StepGrid);
    MarkDanger();
    for (int x = 0; c.Dangerous[x]; ++x)
      EXPECT_EQ(DangerAt(x, 0) == GridDanger, c.Dangerous[x] == 'x') << "cell " << x;
  }
}

// Burning wood does not stop a line; item explosions and stale flame codes are not dangerous.
TEST_F(PathTest, WhatDoesNotCountAsDanger) {
  DrawnArena({"b....", "....."}, 4);
  TerrainOf(2, 0) = TerrainBurning1;
  FlameOf(1, 1) = 35;
  FlameOf(2, 1) = FlameItemExplosion;
  RebuildWalkGrid(Arena);
  std::copy(std::begin(WalkGrid), std::end(WalkGrid), StepGrid);
  MarkDanger();
  EXPECT_EQ(DangerAt(3, 0), GridDanger);
  EXPECT_EQ(DangerAt(4, 0), GridDanger);
  EXPECT_NE(DangerAt(1, 1), GridDanger);
  EXPECT_NE(DangerAt(2, 1), GridDanger);
}

struct TEscapeCase {
  const char* Name;
  std::initializer_list<const char*> Rows;
  int X, Y;  // the monster
  uint8_t Direction;
};

// From a dangerous cell the monster heads for the safe cell of smallest depth-first number,
// ties going to the smaller row, then the smaller column.
TEST_F(PathTest, EscapesTowardsTheSmallestNumber) {
  const TEscapeCase cases[] = {
      // The cell one up is safe, but the numbering reaches it last round the loop: the
      // farther safe cell to the right has the smaller number.
      {"depth-first beats near", {"#......", "#.####.", "b......"}, 1, 2, 0},
      // Four safe neighbours all numbered 2: the smaller row wins.
      {"tie: smaller row", {"#.#", ".f.", "#.#"}, 1, 1, 1},
      // Up walled off: left and right share row and number, the smaller column wins.
      {"tie: smaller column", {"###", ".f.", "#.#"}, 1, 1, 2},
      // Only down leads out.
      {"only way out", {"###", "#f#", "#.#"}, 1, 1, 3},
      // A bomb on the monster's own cell: it still numbers its way out.
      {"own bomb", {"###.", "#b..", "####"}, 1, 1, 0},
  };
  for (const TEscapeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetArena();
    DrawnArena(c.Rows, 4);
    TMonster& m = Put(0, c.X, c.Y);
    uint32_t seed = RandSeed = 5;
    EXPECT_EQ(Decide(m), c.Direction);
    EXPECT_EQ(RandSeed, seed) << "fleeing draws nothing";
  }
}

// With no safe cell in reach the monster stands still and does not wander.
TEST_F(PathTest, TrappedMonsterStandsStill) {
  DrawnArena({"#####", "#..b#", "#####", "....."}, 3);
  TMonster& m = Put(0, 1, 1);
  m.Direction = 0;
  RandSeed = 11;
  EXPECT_EQ(Decide(m), 4);
  EXPECT_EQ(RandSeed, 11u);
}

struct TWanderCase {
  const char* Name;
  std::initializer_list<const char*> Rows;
  int Length;  // of every bomb
  int X, Y;
  std::set<int> Allowed;
};

// A safe monster only ever steps onto safe floor without a bomb, or stays.
TEST_F(PathTest, WandersOnlyWhereAllowed) {
  const TWanderCase cases[] = {
      {"open", {"...", "...", "..."}, 0, 1, 1, {0, 1, 2, 3, 4}},
      {"corner of the arena", {"...", "...", "..."}, 0, 0, 0, {0, 3, 4}},
      {"pillar, wood, bomb", {".#.", "w.b", "..."}, 0, 1, 1, {3, 4}},
      {"flame and blast line", {"f..", "...", ".b."}, 1, 1, 0, {0, 4}},
      {"shut in", {"###", "w.b", "#f#"}, 0, 1, 1, {4}},
  };
  for (const TWanderCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetArena();
    DrawnArena(c.Rows, c.Length);
    std::set<int> seen;
    RandSeed = 1;
    for (int i = 0; i < 300; ++i) seen.insert(Decide(Put(0, c.X, c.Y)));
    EXPECT_EQ(seen, c.Allowed);
  }
}

// Wandering draws random(100) and stays on 0..25; otherwise random(5) until a choice fits.
// Only up (1) and stay (4) fit here. Regression values worked out from the generator's formula:
// the draws of each seed are listed beside it.
TEST_F(PathTest, WanderingDraws) {
  DrawnArena({"#.#", "#.#", "###"});
  const struct {
    uint32_t Seed;
    int Direction;
    uint32_t After;
  } cases[] = {
      {0, 4, 1u},            // 0: stays
      {8, 4, 1078206505u},   // 25: still stays
      {10, 1, 1409029376u},  // 31, then 1
      {9, 4, 4015111300u},   // 28, then 2 (a pillar), 4
      {20, 1, 1063366449u},  // 62, then 3, 3, 3, 1
      {27, 4, 3623894067u},  // 84, then 2, 0, 0, 0, 0, 0, 4
  };
  for (const auto& c : cases) {
    RandSeed = c.Seed;
    ASSERT_EQ(Decide(Put(0, 1, 1)), c.Direction) << c.Seed;
    ASSERT_EQ(RandSeed, c.After) << c.Seed;
  }
}

// Between cells nothing is decided: a monster walks on into a cell that a bomb took meanwhile.
TEST_F(PathTest, KeepsItsDirectionUntilAligned) {
  DrawnArena({".....", "....."});
  TMonster& m = Put(0, 1, 0, 0.5);
  m.Direction = 0;
  m.OffsetX = 10;
  AddBomb(2, 0, 0, 100, 3, false);
  RandSeed = 4;
  EXPECT_EQ(Decide(m), 0);
  EXPECT_EQ(RandSeed, 4u);
  MonsterSubSteps = 4;
  for (int frame = 0; frame < 11; ++frame) UpdateMonsters(Arena);
  EXPECT_EQ(m.CellX, 2) << "it entered the bomb's cell";
  EXPECT_EQ(m.OffsetX, 0);
}

// A still monster decides again on every sub-step, so it wanders off sooner or later.
TEST_F(PathTest, StillMonsterDecidesEverySubStep) {
  OpenArena(9, 9);
  TMonster& m = Put(0, 4, 4);
  RandSeed = 8;
  MonsterSubSteps = 1;
  int frames = 0;
  while (m.OffsetX == 0 && m.OffsetY == 0 && ++frames < 100) UpdateMonsters(Arena);
  EXPECT_LT(frames, 100);
}
}  // namespace

// A monster's motion step, its occupied cell, its animation and its death in the flames.
#include "MonsterFixture.h"

namespace {
using MotionTest = MonsterTest;

struct TStepCase {
  const char* Name;
  uint8_t Direction;
  double Speed, OffsetX, OffsetY;
  int CellX, CellY;  // after one step, from (5, 5)
  double AfterX, AfterY;
};

// Left or up from an aligned cell enters the previous cell at once; right or down change cell
// on reaching 32 and drop the overshoot; left or up inside a cell snap onto its start.
TEST_F(MotionTest, OneStepPerDirection) {
  const TStepCase cases[] = {
      {"left aligned", 2, 0.7, 0, 0, 4, 5, 32 - 0.7, 0},
      {"up aligned", 1, 0.7, 0, 0, 5, 4, 0, 32 - 0.7},
      {"left inside", 2, 0.7, 0.5, 0, 5, 5, 0, 0},
      {"up inside", 1, 0.9, 0, 0.2, 5, 5, 0, 0},
      {"left on the way", 2, 0.5, 10, 0, 5, 5, 9.5, 0},
      {"right to 32", 0, 0.5, 31.5, 0, 6, 5, 0, 0},
      {"right past 32", 0, 0.9, 31.5, 0, 6, 5, 0, 0},
      {"down past 32", 3, 0.8, 0, 31.9, 5, 6, 0, 0},
      {"right on the way", 0, 0.6, 3, 0, 5, 5, 3.6, 0},
      {"still", 4, 0.9, 0, 0, 5, 5, 0, 0},
  };
  for (const TStepCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMonster& m = Put(0, 5, 5, c.Speed);
    m.Direction = c.Direction;
    m.OffsetX = c.OffsetX;
    m.OffsetY = c.OffsetY;
    m.TUnit::Step();
    EXPECT_EQ(m.CellX, c.CellX);
    EXPECT_EQ(m.CellY, c.CellY);
    EXPECT_DOUBLE_EQ(m.OffsetX, c.AfterX);
    EXPECT_DOUBLE_EQ(m.OffsetY, c.AfterY);
  }
}

// Crossing a cell ends exactly aligned on the next one, whatever the speed and direction.
TEST_F(MotionTest, CrossingEndsAligned) {
  for (uint8_t dir : {0, 1, 2, 3}) {
    for (double speed : {0.5, 0.6, 0.7, 0.8, 0.9}) {
      TMonster& m = Put(0, 5, 5, speed);
      m.Direction = dir;
      int steps = 0;
      do m.TUnit::Step();
      while (++steps < 100 && (m.OffsetX != 0 || m.OffsetY != 0));
      SCOPED_TRACE(testing::Message() << "direction " << int(dir) << " speed " << speed);
      EXPECT_EQ(m.CellX, 5 + Directions[dir].dx);
      EXPECT_EQ(m.CellY, 5 + Directions[dir].dy);
      EXPECT_LE(steps, static_cast<int>(32 / speed) + 1);
    }
  }
}

// A dead monster does not move.
TEST_F(MotionTest, DeadMonsterStaysPut) {
  TMonster& m = Put(0, 5, 5);
  m.Direction = 0;
  m.OffsetX = 7;
  m.Alive = false;
  m.TUnit::Step();
  EXPECT_EQ(m.OffsetX, 7);
  EXPECT_EQ(m.CellX, 5);
}

// The occupied cell is the next one only past the middle: 16 still counts as the lower cell.
TEST_F(MotionTest, OccupiedCellPastTheMiddle) {
  const struct {
    double Offset;
    int Cell;
  } cases[] = {{0, 5}, {16, 5}, {16.1, 6}, {31.5, 6}};
  for (const auto& c : cases) {
    TMonster& m = Put(0, 5, 5);
    m.OffsetX = c.Offset;
    EXPECT_EQ(MonsterCellX(m), c.Cell) << c.Offset;
    EXPECT_EQ(MonsterCellY(m), 5);
    m.OffsetX = 0;
    m.OffsetY = c.Offset;
    EXPECT_EQ(MonsterCellY(m), c.Cell) << c.Offset;
    EXPECT_EQ(MonsterCellX(m), 5);
  }
}

// The pixel position rounds the offset, halves to even.
TEST_F(MotionTest, PixelPositionRoundsHalvesToEven) {
  TMonster& m = Put(0, 2, 3);
  const double offsets[] = {0.5, 1.5, 2.4, 31.5};
  const int pixels[] = {0, 2, 2, 32};
  for (int i = 0; i < 4; ++i) {
    m.OffsetX = m.OffsetY = offsets[i];
    EXPECT_EQ(MonsterPixelX(m), 64 + pixels[i]);
    EXPECT_EQ(MonsterPixelY(m), 96 + pixels[i]);
  }
}

// Frames of a walled-in monster: 0, 1, 2, 3, 0 ... changing every 11 steps, standing still.
TEST_F(MotionTest, WalkingCycleEvery11Steps) {
  DrawnArena({"###", "#.#", "###"});
  TMonster& m = Put(0, 1, 1);
  MonsterSubSteps = 1;
  for (int step = 1; step <= 55; ++step) {
    UpdateMonsters(Arena);
    ASSERT_EQ(m.Frame, (step / 11) % 4) << "step " << step;
  }
  EXPECT_EQ(m.CellX, 1);
  EXPECT_EQ(m.OffsetX, 0);
}

struct TFlameCase {
  uint8_t Flame;
  bool Kills;
};

// Only live flames 1..34 kill, not the item explosion codes nor anything else.
TEST_F(MotionTest, OnlyLiveFlamesKill) {
  OpenArena(5, 5);
  const TFlameCase cases[] = {{0, false},  {1, true},    {FlameVertical, true}, {34, true},
                              {35, false}, {100, false}, {114, false},          {255, false}};
  for (const TFlameCase& c : cases) {
    TMonster& m = Put(0, 2, 2);
    MonsterDied = false;
    FlameOf(2, 2) = c.Flame;
    CheckFlame(m, Arena);
    EXPECT_EQ(!m.Alive, c.Kills) << int(c.Flame);
    EXPECT_EQ(MonsterDied, c.Kills) << int(c.Flame);
    if (c.Kills) {
      EXPECT_EQ(m.Frame, 4);
    }
  }
}

// The flame is looked for on the occupied cell: past the middle, the next cell.
TEST_F(MotionTest, FlameOnTheOccupiedCell) {
  OpenArena(5, 5);
  FlameOf(3, 2) = FlameHorizontal;
  TMonster& m = Put(0, 2, 2);
  m.OffsetX = 16;
  CheckFlame(m, Arena);
  EXPECT_TRUE(m.Alive);
  m.OffsetX = 16.1;
  CheckFlame(m, Arena);
  EXPECT_FALSE(m.Alive);
}

// A fallen pillar on the occupied cell crushes a live monster; a dying one is not held on
// frame 4 by it, as the pillar stays for the rest of the round.
TEST_F(MotionTest, AFallenPillarCrushesALiveMonsterOnly) {
  OpenArena(5, 5);
  DropPillar(3, 2);
  TMonster& m = Put(0, 2, 2);
  m.OffsetX = 16;
  CheckCrushed(m, Arena);
  EXPECT_TRUE(m.Alive) << "still on the cell beside";
  m.OffsetX = 16.1;
  CheckCrushed(m, Arena);
  EXPECT_FALSE(m.Alive);
  EXPECT_EQ(m.Frame, 4);
  EXPECT_TRUE(MonsterDied);
  m.Frame = 6;
  MonsterDied = false;
  CheckCrushed(m, Arena);
  EXPECT_EQ(m.Frame, 6);
  EXPECT_FALSE(MonsterDied) << "its death is heard once";
}

// A burning cell holds a dying monster on frame 4; once it is out, frames 5..10 follow, 11
// steps each, and the slot is free 67 to 77 steps after the last burning step.
TEST_F(MotionTest, DeathHeldWhileBurningThenFreed) {
  OpenArena(5, 5);
  for (int burning : {1, 11, 30, 40}) {
    SCOPED_TRACE(testing::Message() << burning << " burning steps");
    TMonster& m = Put(0, 2, 2);
    m.AnimCounter = 0;
    m.Direction = 0;
    m.OffsetX = 5;
    FlameOf(2, 2) = FlameCentre;
    CheckFlame(m, Arena);
    MonsterSubSteps = 1;
    for (int i = 0; i < burning; ++i) {
      UpdateMonsters(Arena);
      ASSERT_EQ(m.Frame, 4);
      ASSERT_EQ(m.OffsetX, 5) << "a burning monster stops at once";
      ASSERT_TRUE(m.InUse);
    }
    int counter = m.AnimCounter;
    FlameOf(2, 2) = 0;
    int steps = 0, frame = 4, frameSteps = 0;
    while (m.InUse && steps < 200) {
      UpdateMonsters(Arena);
      ++steps;
      ++frameSteps;
      if (m.Frame != frame) {
        ASSERT_EQ(m.Frame, frame + 1);
        if (frame > 4) {
          ASSERT_EQ(frameSteps, 11) << "frame " << frame;
        }
        frame = m.Frame;
        frameSteps = 0;
      }
    }
    EXPECT_EQ(frame, 11);
    EXPECT_EQ(steps, 77 - counter);
    EXPECT_GE(steps, 67);
    EXPECT_LE(steps, 77);
  }
}

// A dying monster in a new flame goes back to frame 4 and asks for the sound again.
TEST_F(MotionTest, FlameRestartsADeath) {
  OpenArena(5, 5);
  TMonster& m = Put(0, 2, 2);
  m.Alive = false;
  m.Frame = 8;
  MonsterDied = false;
  FlameOf(2, 2) = FlameLeftEnd;
  CheckFlame(m, Arena);
  EXPECT_EQ(m.Frame, 4);
  EXPECT_TRUE(MonsterDied);
}
// At 15 frames a second a frame makes four sub-steps: one monster goes exactly as in four
// frames of one sub-step, random draws included.
TEST_F(MotionTest, FourSubStepsAreFourFrames) {
  OpenArena(9, 9);
  TMonster after[2];
  uint32_t seeds[2];
  for (int run = 0; run < 2; ++run) {
    TMonster& m = Put(0, 4, 4, 0.7);
    m.AnimCounter = 0;
    RandSeed = 21;
    MonsterSubSteps = run == 0 ? 1 : 4;
    for (int frame = 0; frame < (run == 0 ? 400 : 100); ++frame) UpdateMonsters(Arena);
    after[run] = m;
    seeds[run] = RandSeed;
  }
  EXPECT_EQ(seeds[0], seeds[1]);
  EXPECT_NE(seeds[0], 21u);
  EXPECT_EQ(after[0].CellX, after[1].CellX);
  EXPECT_EQ(after[0].CellY, after[1].CellY);
  EXPECT_EQ(after[0].OffsetX, after[1].OffsetX);
  EXPECT_EQ(after[0].OffsetY, after[1].OffsetY);
  EXPECT_EQ(after[0].Frame, after[1].Frame);
}
}  // namespace

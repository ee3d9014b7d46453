// Fuses, held bombs, chains and the one explosion per frame of the bomb pass.
#include <string>
#include <vector>

#include "ArenaFixture.h"

namespace {

using BombPassTest = ArenaFixture;

// Frames run until the list is empty, the cell of each explosion by frame (-1: none).
std::vector<int> ExplosionColumns(int frames) {
  std::vector<int> out;
  for (int i = 0; i < frames; ++i) {
    // An exploded bomb is gone from the list, so the columns are noted first and looked up again
    // after the frame; this needs the bombs in row 5, each in its own column.
    std::vector<int> before;
    for (TBomb* b = Bombs; b; b = b->Next) before.push_back(b->X);
    bool went = RunFrame();
    // Holds one column per frame. Two blasts in one frame would keep the older bomb's column and
    // shift the rest, so the expected lists would not match.
    int column = -1;
    if (went)
      for (int x : before)
        if (!BombAt(x, 5)) column = x;
    out.push_back(column);
  }
  return out;
}

TEST_F(BombPassTest, LeftAloneExplodesInTheFrameOfItsFuse) {
  // Fuses count frames, not time: 160 frames at 60 per second, 80 at 30 and 40 at 15 all last
  // about 2.67 seconds.
  struct Case {
    int speed, fuse;
  } cases[] = {{1, 160}, {2, 80}, {4, 40}};
  for (auto [speed, fuse] : cases) {
    SpeedFactor = speed;
    AddBomb(5, 5, 0, fuse, 1, false);
    int frames = 0;
    while (Bombs && frames < 1000) ++frames, RunFrame();
    EXPECT_EQ(frames, fuse) << "speed " << speed;
  }
}

TEST_F(BombPassTest, ThreeBombsDueTogetherGoOffNewestFirstOnePerFrame) {
  AddBomb(1, 5, 0, 1, 1, false);
  AddBomb(5, 5, 0, 1, 1, false);
  AddBomb(9, 5, 0, 1, 1, false);  // newest
  EXPECT_EQ(ExplosionColumns(4), (std::vector<int>{9, 5, 1, -1}));
}

TEST_F(BombPassTest, ExplosionHoldsBackTheOlderFuses) {
  TBomb* older = AddBomb(1, 5, 0, 50, 1, false);
  AddBomb(9, 5, 0, 1, 1, false);
  RunFrame();
  // The list runs from newest to oldest and an explosion ends the pass for that frame, so the
  // older fuse is not counted down until the next one.
  EXPECT_EQ(older->Fuse, 50);
  RunFrame();
  EXPECT_EQ(older->Fuse, 49);
}

TEST_F(BombPassTest, ChainMovesOneBombPerFrame) {
  // Neighbours stand two cells apart, just within length 2, and a fuse of 400 cannot run out in
  // five frames, so each blast after the first comes from the chain.
  AddBomb(9, 5, 0, 400, 2, false);
  AddBomb(7, 5, 0, 400, 2, false);
  AddBomb(5, 5, 0, 400, 2, false);
  AddBomb(3, 5, 0, 1, 2, false);  // newest: goes first and reaches 5, which reaches 7, ...
  EXPECT_EQ(ExplosionColumns(5), (std::vector<int>{3, 5, 7, 9, -1}));
}

TEST_F(BombPassTest, ChainedFlamesShowInTheNextFrame) {
  AddBomb(7, 5, 0, 400, 2, false);
  AddBomb(5, 5, 0, 1, 2, false);
  RunFrame();
  EXPECT_EQ(FlameOf(5, 5), FlameCentre);
  EXPECT_EQ(FlameOf(7, 5), 0);  // a bomb's cell gets no flame
  RunFrame();
  EXPECT_EQ(FlameOf(7, 5), FlameCentre);
  EXPECT_EQ(FlameOf(8, 5), FlameHorizontal);
}

// Held bombs: wound back each time the picture reaches the second phase.
struct HeldCase {
  const char* name;
  int speed, bombTime, fuse;
  // The whole BombTime whatever the speed, so Thirty starts at 80 and is wound back to 160; a
  // BombTime of 3 gives 7.
  int rewindTo;  // fuse after a rewind
};

class HeldBombTest : public ArenaFixture, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldBombTest, NeverExplodesOnItsOwn) {
  const HeldCase& c = GetParam();
  SpeedFactor = c.speed;
  Settings.BombTime = c.bombTime;
  TBomb* b = AddBomb(5, 5, 0, c.fuse, 1, true);
  int rewinds = 0;
  for (int i = 0; i < 2000; ++i) {
    // Must be read before RunBombFuse, which changes the fuse; the rewind goes by this picture,
    // and 4 or more means phase 1 or later.
    int picture = BombPicture(*b);
    ASSERT_FALSE(RunBombFuse(b, picture));
    if (picture >= 4) {
      EXPECT_EQ(b->Fuse, c.rewindTo);
      ++rewinds;
    }
    ASSERT_GT(b->Fuse, 0);
  }
  EXPECT_GT(rewinds, 0);
  EXPECT_EQ(Bombs, b);
  EXPECT_EQ(Plays("explosive"), 0);
}

INSTANTIATE_TEST_SUITE_P(Rates, HeldBombTest,
                         ::testing::Values(HeldCase{"Sixty", 1, 160, 160, 160},
                                           HeldCase{"Thirty", 2, 160, 80, 160},
                                           HeldCase{"Fifteen", 4, 160, 40, 160},
                                           HeldCase{"ShortBombTime", 1, 3, 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BombPassTest, HeldBombAtSixtyIsWoundBackOncePerCycle) {
  TBomb* b = AddBomb(5, 5, 0, 160, 1, true);
  std::vector<int> rewindFrames;
  for (int frame = 1; frame <= 60; ++frame) {
    RunFrame();
    if (b->Fuse == 160) rewindFrames.push_back(frame);
  }
  // Frame 23 shows fuse 138, the first picture of phase 1; the rewind puts it back to 160.
  EXPECT_EQ(rewindFrames, (std::vector<int>{23, 46}));
}

struct PictureCase {
  int bombTime, fuse, picture;
};

TEST_F(BombPassTest, PictureIsPhaseTimesFourPlusFlicker) {
  // The rows fit phases of 160 / 7 = 22 frames: at fuse 139 the bomb has burnt 21 frames and is in
  // phase 0, at 138 it has burnt 22 and is in phase 1. The leftover fuses from 6 down show phase
  // 7, except that exactly 0 gives picture 0.
  const PictureCase cases[] = {{160, 160, 0}, {160, 150, 3}, {160, 139, 1}, {160, 138, 5},
                               {160, 80, 12}, {160, 7, 24},  {160, 6, 28},  {160, 1, 28},
                               {160, 0, 0},   {160, -1, 28}, {3, 7, 0},     {3, 6, 4},
                               {3, 1, 24},    {0, 7, 0},     {-20, 2, 20},  {42, 1, 24}};
  for (const PictureCase& c : cases) {
    Settings.BombTime = c.bombTime;
    TBomb bomb{5, 5, 0, c.fuse, 1, nullptr, false};
    EXPECT_EQ(BombPicture(bomb), c.picture) << "BombTime " << c.bombTime << " fuse " << c.fuse;
  }
}

}  // namespace

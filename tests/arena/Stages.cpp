// Stage timing of burning wood, flames and exploding bonuses at the three frame rates.
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "ArenaFixture.h"

namespace {

using Runs = std::vector<std::pair<int, int>>;  // (code, frames it was shown), in order

// Runs of the codes seen, up to the first `end` code.
Runs RunsUntil(const std::vector<int>& seen, int end) {
  Runs runs;
  for (int code : seen) {
    if (code == end) break;
    if (runs.empty() || runs.back().first != code) runs.push_back({code, 0});
    ++runs.back().second;
  }
  return runs;
}

// `codes` consecutive codes from `first`, the first shown `firstFrames`, the rest `frames`.
Runs Expected(int first, int codes, int firstFrames, int frames) {
  Runs runs;
  for (int i = 0; i < codes; ++i) runs.push_back({first + i, i == 0 ? firstFrames : frames});
  return runs;
}

int Total(const Runs& runs) {
  return std::accumulate(runs.begin(), runs.end(), 0,
                         [](int sum, const auto& run) { return sum + run.second; });
}

struct RateCase {
  const char* name;
  int speed;
  int five, three;                    // stage lengths of 5/60 s and 3/60 s in frames
  int burning, flame, itemExplosion;  // whole animations in frames
};

class StageTimingTest : public ArenaFixture, public ::testing::WithParamInterface<RateCase> {};

// One blast at (5,5) of length 1: wood hiding a bonus to its right, a lying bonus to its left.
// Each frame the codes are read where the drawing reads them, before the stage advances.
TEST_P(StageTimingTest, EachStageLastsItsFrames) {
  const RateCase& c = GetParam();
  SpeedFactor = c.speed;
  TerrainOf(6, 5) = TerrainWood;
  ItemOf(6, 5) = BonusShowMap;
  ItemOf(4, 5) = BonusGodMode;
  ExplodeBomb(AddBomb(5, 5, 0, 1, 1, false));
  std::vector<int> wood, centre, bonus;
  for (int frame = 0; frame < 100; ++frame) {
    wood.push_back(TerrainOf(6, 5));
    centre.push_back(FlameOf(5, 5));
    bonus.push_back(FlameOf(4, 5));
    UpdateArena();
  }
  Runs burning = RunsUntil(wood, TerrainFloor);
  Runs flame = RunsUntil(centre, 0);
  Runs explosion = RunsUntil(bonus, 0);
  EXPECT_EQ(burning, Expected(TerrainBurning1, 7, c.five, c.five));
  EXPECT_EQ(flame, Expected(FlameCentre, 4, c.five, c.five));
  EXPECT_EQ(explosion, Expected(FlameItemExplosion, 15, c.five, c.three));
  EXPECT_EQ(Total(burning), c.burning);
  EXPECT_EQ(Total(flame), c.flame);
  EXPECT_EQ(Total(explosion), c.itemExplosion);
  // The burnt wood leaves floor with its bonus lying on it; the other animations are over.
  EXPECT_EQ(wood.back(), TerrainFloor);
  EXPECT_EQ(ItemOf(6, 5), BonusShowMap);
  EXPECT_EQ(centre.back(), 0);
  EXPECT_EQ(bonus.back(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rates, StageTimingTest,
                         ::testing::Values(RateCase{"Sixty", 1, 5, 3, 35, 20, 47},
                                           RateCase{"Thirty", 2, 2, 1, 14, 8, 16},
                                           RateCase{"Fifteen", 4, 1, 1, 7, 4, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArenaFixture, EveryShapeGoesOutAfterItsFourthStage) {
  SpeedFactor = 4;  // stages of one frame
  for (int base : {FlameCentre, FlameLeftEnd, FlameHorizontal, FlameRightEnd, FlameUpEnd,
                   FlameVertical, FlameDownEnd}) {
    FlameOf(0, 0) = static_cast<uint8_t>(base);
    TimerOf(0, 0) = 1;
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
      AdvanceFlame(0, 0);
      seen.push_back(FlameOf(0, 0));
    }
    EXPECT_EQ(seen, (std::vector<int>{base + 1, base + 2, base + 3, 0})) << base;
  }
}

TEST_F(ArenaFixture, AdvancesLeaveOtherCodesAlone) {
  TerrainOf(0, 0) = TerrainWood;
  FlameOf(0, 0) = FlameItemExplosion;
  TimerOf(0, 0) = 1;
  AdvanceBurning(0, 0);
  AdvanceFlame(0, 0);
  EXPECT_EQ(TerrainOf(0, 0), TerrainWood);
  EXPECT_EQ(FlameOf(0, 0), FlameItemExplosion);
  EXPECT_EQ(TimerOf(0, 0), 1);
}

TEST_F(ArenaFixture, StageLengthIsNeverZero) {
  struct Case {
    int k, speed, frames;
  } cases[] = {{5, 1, 5}, {5, 2, 2}, {5, 4, 1}, {3, 1, 3}, {3, 2, 1}, {3, 4, 1}};
  for (auto [k, speed, frames] : cases) {
    SpeedFactor = speed;
    EXPECT_EQ(StageLength(k), frames) << k << " at " << speed;
  }
}

}  // namespace

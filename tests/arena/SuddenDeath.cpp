// Sudden death in the arena: the spiral the pillars fall in, their timing at every frame rate,
// and what a falling pillar does to the cell it falls on.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "ArenaFixture.h"

namespace {
using Cells = std::vector<std::pair<int, int>>;

// The spiral as (x, y) pairs.
Cells Spiral(int w, int h) {
  Cells cells;
  for (int c : SpiralOrder(w, h)) cells.push_back({c / MaxArena, c % MaxArena});
  return cells;
}

// How far a cell lies inside the arena: 0 on the edge.
int Ring(std::pair<int, int> c, int w, int h) {
  return std::min({c.first, c.second, w - 1 - c.first, h - 1 - c.second});
}

using SuddenDeathFixture = ArenaFixture;

// Exact orders where they are easy to read; the small and thin edge cases among them.
TEST(SpiralOrder, RunsClockwiseFromTheTopLeftCornerRingByRing) {
  const struct {
    int W, H;
    Cells Order;
  } cases[] = {
      // clang-format off
      {1, 1, {{0, 0}}},
      {3, 3, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {1, 1}}},
      {2, 2, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      {3, 1, {{0, 0}, {1, 0}, {2, 0}}},
      {1, 3, {{0, 0}, {0, 1}, {0, 2}}},
      {4, 3, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 1},
              {1, 1}, {2, 1}}},
      // clang-format on
  };
  for (const auto& c : cases) EXPECT_EQ(Spiral(c.W, c.H), c.Order) << c.W << " x " << c.H;
}

// Every cell once, each one beside the one before, never back out to an outer ring.
TEST(SpiralOrder, IsOneUnbrokenWalkOverEveryCellFromTheEdgeInwards) {
  for (auto [w, h] : {std::pair{1, 1}, {3, 3}, {21, 15}, {15, 21}, {1, 50}, {50, 2}, {50, 50}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    const Cells cells = Spiral(w, h);
    ASSERT_EQ(cells.size(), static_cast<size_t>(w * h));
    EXPECT_EQ(std::set(cells.begin(), cells.end()).size(), cells.size());
    for (size_t i = 1; i < cells.size(); ++i) {
      const auto [x0, y0] = cells[i - 1];
      const auto [x1, y1] = cells[i];
      ASSERT_EQ(std::abs(x1 - x0) + std::abs(y1 - y0), 1) << "step " << i;
      ASSERT_GE(Ring(cells[i], w, h), Ring(cells[i - 1], w, h)) << "step " << i;
      ASSERT_LT(x1, w);
      ASSERT_LT(y1, h);
    }
  }
  const Cells largest = Spiral(50, 50);
  EXPECT_EQ(largest[49], std::pair(49, 0));
  EXPECT_EQ(largest[50], std::pair(49, 1));
  EXPECT_EQ(largest.back(), std::pair(24, 25));
}

// The first pillar falls once the round has lasted its seconds, then one every K/60 s, the
// frames divided by SpeedFactor like every other time (at least 1); standing pillars are
// passed over, closed at the next turn, and when the arena is full nothing more happens.
TEST_F(SuddenDeathFixture, PillarsFallOnTimeAtEveryRateOnEveryOpenCellInTurn) {
  const struct {
    int Speed, After, Every;
    int First, Gap;  // the frame of the first pillar, and the frames between two
  } cases[] = {
      {1, 2, 12, 120, 12}, {2, 2, 12, 60, 6}, {4, 2, 12, 30, 3}, {4, 1, 2, 15, 1}, {1, 1, 1, 60, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.Speed << ", every " << c.Every);
    ResetArena();
    SpeedFactor = c.Speed;
    OpenArena(3, 3);
    TerrainOf(1, 1) = TerrainPillar;
    StartSuddenDeath(true, c.After, c.Every);
    std::vector<int> fallFrames;
    Cells fallen;
    for (int frame = 1; frame <= c.First + 10 * c.Gap; ++frame) {
      CloseIn();
      for (auto [x, y] : Spiral(3, 3))
        if (Arena.Fallen[CellIndex(x, y)] == FallenPillar &&
            std::find(fallen.begin(), fallen.end(), std::pair(x, y)) == fallen.end()) {
          fallen.push_back({x, y});
          fallFrames.push_back(frame);
        }
    }
    const Cells ring = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    EXPECT_EQ(fallen, ring) << "the generator's pillar in the middle is not fallen on";
    ASSERT_EQ(fallFrames.size(), ring.size());
    for (size_t i = 0; i < fallFrames.size(); ++i)
      EXPECT_EQ(fallFrames[i], c.First + static_cast<int>(i) * c.Gap) << i;
    for (auto [x, y] : Spiral(3, 3)) EXPECT_EQ(TerrainOf(x, y), TerrainPillar);
    EXPECT_EQ(Arena.Fallen[CellIndex(1, 1)], PassedPillar);
  }
}

TEST_F(SuddenDeathFixture, WithoutSuddenDeathNothingEverFalls) {
  StartSuddenDeath(false, 1, 1);
  for (int frame = 0; frame < 200; ++frame) CloseIn();
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y) EXPECT_EQ(TerrainOf(x, y), TerrainFloor);
}

// A pillar replaces wood (burning or not), the bonus under or on it, flames and explosions; a
// bomb there is crushed without a blast and goes back to its owner.
TEST_F(SuddenDeathFixture, AFallingPillarReplacesWhatLayThereAndCrushesABomb) {
  const struct {
    const char* Name;
    uint8_t Terrain, Item, Flame;
    bool Bomb;
  } cases[] = {
      {"wood hiding a bonus", TerrainWood, BonusGodMode, 0, false},
      {"burning wood", TerrainBurning1 + 3, 0, 0, false},
      {"a lying bonus", TerrainFloor, BonusPower, 0, false},
      {"a flame", TerrainFloor, 0, FlameHorizontal + 1, false},
      {"a bonus exploding", TerrainFloor, 0, FlameItemExplosion + 4, false},
      {"a held bomb", TerrainFloor, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetArena();
    OpenArena(11, 11);
    TerrainOf(5, 5) = c.Terrain;
    ItemOf(5, 5) = c.Item;
    FlameOf(5, 5) = c.Flame;
    TimerOf(5, 5) = c.Flame ? 3 : 0;
    OwnerOf(5, 5) = 2;
    if (c.Bomb) AddBomb(5, 5, 2, 1, 3, true);
    DropPillar(5, 5);
    EXPECT_EQ(TerrainOf(5, 5), TerrainPillar);
    EXPECT_EQ(Arena.Fallen[CellIndex(5, 5)], FallenPillar);
    EXPECT_EQ(ItemOf(5, 5) | FlameOf(5, 5) | TimerOf(5, 5) | OwnerOf(5, 5), 0);
    EXPECT_EQ(Bombs, nullptr);
    EXPECT_EQ(BombsReturned[2], c.Bomb ? 1 : 0);
    RunFrame();
    EXPECT_EQ(Plays("explosive"), 0) << "no blast comes out of a pillar";
    EXPECT_EQ(FlameOf(4, 5) | FlameOf(6, 5) | FlameOf(5, 4) | FlameOf(5, 6), 0);
  }
}
}  // namespace

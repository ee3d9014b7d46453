// The arena grid, its corner test and the generator.
#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "platform/Random.h"

namespace {

using GridTest = ArenaFixture;

// Floor cells of a w x h grid that pass the corner test.
std::vector<std::pair<int, int>> ClearFloorCells(int w, int h) {
  Arena.Width = w;
  Arena.Height = h;
  std::vector<std::pair<int, int>> cells;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      if (!(x % 2 && y % 2) && CornerClear(Arena, x, y)) cells.emplace_back(x, y);
  return cells;
}

TEST_F(GridTest, CornerTestLeavesOnlyTheMiddleOfFiveByFive) {
  EXPECT_EQ(ClearFloorCells(5, 5), (std::vector<std::pair<int, int>>{{2, 2}}));
}

TEST_F(GridTest, CornerTestPassesTwelveFloorCellsOfSevenBySeven) {
  auto cells = ClearFloorCells(7, 7);
  EXPECT_EQ(cells.size(), 12u);
  // Offsets (2,2) from a corner pass; (2,1) and (1,2) do not; (3,0) does.
  EXPECT_TRUE(CornerClear(Arena, 2, 2));
  EXPECT_FALSE(CornerClear(Arena, 2, 1));
  EXPECT_FALSE(CornerClear(Arena, 5, 4));
  EXPECT_TRUE(CornerClear(Arena, 3, 0));
  EXPECT_TRUE(CornerClear(Arena, 6, 3));
}

TEST_F(GridTest, CellAtAnswersPillarOutsideAndTheStoredCodeInside) {
  Arena.Width = 4;
  Arena.Height = 3;
  TerrainOf(1, 0) = TerrainWood;
  TerrainOf(3, 2) = 0;
  struct Case {
    int x, y;
    uint8_t code;
  } cases[] = {{-1, 0, TerrainPillar},
               {0, -1, TerrainPillar},
               {4, 0, TerrainPillar},
               {0, 3, TerrainPillar},
               {50, 50, TerrainPillar},
               {1, 0, TerrainWood},
               {3, 2, 0},                 // inside: zero too is answered as stored
               {257, 256, TerrainWood}};  // coordinates are taken as bytes
  for (const Case& c : cases) EXPECT_EQ(CellAt(Arena, c.x, c.y), c.code) << c.x << "," << c.y;
}

// One generation: size asked for, the thirteen counts, and what must come out.
struct GenCase {
  const char* name;
  int width, height;
  std::vector<int32_t> bonuses;  // the twelve kinds, missing ones 0
  int32_t woods;
};

class GeneratorTest : public ArenaFixture, public ::testing::WithParamInterface<GenCase> {
 protected:
  // The thirteen counts of a case.
  static std::vector<int32_t> Counts(const GenCase& c) {
    std::vector<int32_t> counts(13, 0);
    std::copy(c.bonuses.begin(), c.bonuses.end(), counts.begin());
    counts[12] = c.woods;
    return counts;
  }
};

TEST_P(GeneratorTest, KeepsTheLayoutInvariantsAndHonoursTheCounts) {
  const GenCase& c = GetParam();
  RandSeed = 12345;
  Arena.ShowMapTime = 99;
  TimerOf(49, 49) = 7;
  auto counts = Counts(c);
  GenerateArena(Arena, c.width, c.height, counts.data());
  int w = std::clamp(c.width, 1, 50), h = std::clamp(c.height, 1, 50);
  ASSERT_EQ(Arena.Width, w);
  ASSERT_EQ(Arena.Height, h);
  EXPECT_EQ(Arena.Woods, c.woods);
  EXPECT_EQ(Arena.ShowMapTime, 0);
  EXPECT_GE(Arena.Variant, 0);
  EXPECT_LE(Arena.Variant, 9);
  int woods = 0, fit = 0, perKind[12] = {};
  for (int x = 0; x < MaxArena; ++x) {
    for (int y = 0; y < MaxArena; ++y) {
      int cell = CellIndex(x, y);
      EXPECT_EQ(Arena.Flame[cell] | Arena.Timer[cell] | Arena.FlameOwner[cell], 0);
      if (x >= w || y >= h) {
        EXPECT_EQ(Arena.Terrain[cell] | Arena.Item[cell], 0) << x << "," << y;
        continue;
      }
      bool pillar = x % 2 && y % 2;
      uint8_t t = Arena.Terrain[cell];
      EXPECT_EQ(t == TerrainPillar, pillar) << x << "," << y;
      EXPECT_TRUE(t == TerrainPillar || t == TerrainWood || t == TerrainFloor);
      fit += !pillar && CornerClear(Arena, x, y);
      if (t == TerrainWood) {
        ++woods;
        EXPECT_TRUE(CornerClear(Arena, x, y)) << x << "," << y;
      }
      if (uint8_t b = Arena.Item[cell]) {
        EXPECT_EQ(t, TerrainWood) << x << "," << y;
        ASSERT_GE(b, BonusPower);
        ASSERT_LE(b, BonusMonster);
        ++perKind[b - BonusPower];
      }
    }
  }
  EXPECT_EQ(woods, std::clamp(c.woods, 0, fit));
  int free = woods;  // woods without a bonus, kind by kind in bonus order
  for (int k = 0; k < 12; ++k) {
    int want = std::clamp(counts[k], 0, free);
    EXPECT_EQ(perKind[k], want) << "kind " << k;
    free -= perKind[k];
  }
}

TEST_P(GeneratorTest, ASeedReproducesTheArena) {
  auto counts = Counts(GetParam());
  static TArena first;
  RandSeed = 777;
  GenerateArena(first, GetParam().width, GetParam().height, counts.data());
  uint32_t after = RandSeed;
  RandSeed = 777;
  GenerateArena(Arena, GetParam().width, GetParam().height, counts.data());
  EXPECT_EQ(RandSeed, after);
  EXPECT_EQ(std::memcmp(&first, &Arena, sizeof Arena), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Arenas, GeneratorTest,
    ::testing::Values(GenCase{"Default21x15", 21, 15, {5, 5, 2, 3, 1, 1, 1, 1, 1, 1, 1, 1}, 120},
                      GenCase{"FiveByFiveOneWood", 5, 5, {1}, 1},
                      GenCase{"SevenBySevenTooManyWoods", 7, 7, {3, 3, 3, 3, 3}, 1000},
                      GenCase{"BonusesFillEveryWood", 13, 11, {10, 10, 10, 10, 10}, 50},
                      GenCase{"MoreBonusesThanWoods", 13, 11, {30, 0, 40}, 50},
                      GenCase{"NegativeCounts", 9, 9, {-1, 4, -7}, -1},
                      GenCase{"EvenSizes", 8, 6, {2}, 10}, GenCase{"ClampedFromZero", 0, 0, {1}, 5},
                      GenCase{"ClampedFromOutside", -4, 70, {0, 2}, 30},
                      GenCase{"Largest", 50, 50, {100, 100, 100}, 2000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridTest, OddSizesLeaveTheStartCornersOpen) {
  int32_t counts[13] = {};
  counts[12] = 1000;
  GenerateArena(Arena, 15, 11, counts);
  const int corners[4][2] = {{0, 0}, {14, 0}, {0, 10}, {14, 10}};
  for (auto [cx, cy] : corners) {
    int sx = cx ? -1 : 1, sy = cy ? -1 : 1;
    for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}})
      EXPECT_EQ(CellAt(Arena, cx + sx * dx, cy + sy * dy), TerrainFloor) << cx << "," << cy;
  }
}

TEST_F(GridTest, CountsOfZeroOrLessDrawNoRandomNumber) {
  int32_t counts[13] = {};
  GenerateArena(Arena, 9, 9, counts);
  TArena before = Arena;
  RandSeed = 4242;
  PlaceWoods(Arena, 0);
  PlaceWoods(Arena, -1);
  PlaceBonuses(Arena, 0, BonusBomb);
  PlaceBonuses(Arena, -3, BonusBomb);
  PlaceBonuses(Arena, 5, BonusBomb);  // no wood to hide under: a target of 0
  EXPECT_EQ(RandSeed, 4242u);
  EXPECT_EQ(std::memcmp(&before, &Arena, sizeof Arena), 0);
}

// The draws come in a fixed order: the variant, then a column and a row per wood attempt,
// then the same per bonus attempt, kind by kind. A 5 x 7 arena tells column from row.
// Regression values worked out from the generator's formula for seed 20240611: the variant
// draw gives 1; the 18th (column, row) pair, (2, 2), is the first floor cell that passes the
// corner test; the 45th pair after it hits that wood again for the Monster bonus.
TEST_F(GridTest, DrawsTheVariantThenColumnBeforeRowForWoodsThenBonuses) {
  int32_t counts[13] = {};
  counts[11] = 1;  // one Monster bonus
  counts[12] = 1;
  RandSeed = 20240611;
  GenerateArena(Arena, 5, 7, counts);
  EXPECT_EQ(Arena.Variant, 1);
  EXPECT_EQ(TerrainOf(2, 2), TerrainWood);
  EXPECT_EQ(ItemOf(2, 2), BonusMonster);
  EXPECT_EQ(std::count(Arena.Terrain, Arena.Terrain + sizeof Arena.Terrain, TerrainWood), 1);
  EXPECT_EQ(RandSeed, 1403705466u);
}

TEST_F(GridTest, PillarsOfTwentyOneByFifteen) {
  int32_t counts[13] = {};
  GenerateArena(Arena, 21, 15, counts);
  EXPECT_EQ(std::count(Arena.Terrain, Arena.Terrain + sizeof Arena.Terrain, TerrainPillar), 70);
}

}  // namespace

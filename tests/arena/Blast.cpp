// The cross of flames a bomb leaves, and what stops or passes an arm.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "players/players.h"

namespace {

using BlastTest = ArenaFixture;

// Every flame code of the arena by cell.
std::map<std::pair<int, int>, int> Flames() {
  // Holds just the non-zero codes and scans the full MaxArena square, so comparing it with an
  // expected map also proves that no other cell burns, not even one outside the open arena.
  std::map<std::pair<int, int>, int> out;
  for (int x = 0; x < MaxArena; ++x)
    for (int y = 0; y < MaxArena; ++y)
      if (int f = Arena.Flame[CellIndex(x, y)]) out[{x, y}] = f;
  return out;
}

struct ShapeCase {
  const char* name;
  int length;
  // Up is negative y. The seven shapes start four codes apart, from 4 for the centre to 28 for the
  // lower end, which leaves each shape room for its four stages.
  std::map<std::pair<int, int>, int> flames;  // offsets from the bomb
};

class FlameShapeTest : public ArenaFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(FlameShapeTest, OpenFloorGetsTheShapeCodes) {
  const ShapeCase& c = GetParam();
  // At factor 2 a stage of 5/60 s takes 5 / 2 = 2 frames, so the timer check below also shows that
  // the blast scales its timer; at factor 1 it would be 5.
  SpeedFactor = 2;
  ExplodeBomb(AddBomb(5, 5, 3, 1, c.length, false));
  std::map<std::pair<int, int>, int> expected;
  for (auto [offset, code] : c.flames) {
    int x = 5 + offset.first, y = 5 + offset.second;
    expected[{x, y}] = code;
    EXPECT_EQ(TimerOf(x, y), 2) << x << "," << y;
    EXPECT_EQ(OwnerOf(x, y), 3) << x << "," << y;
  }
  EXPECT_EQ(Flames(), expected);
  EXPECT_EQ(Bombs, nullptr);
  EXPECT_EQ(Plays("explosive"), 1);
}

// A length of n gives n cells per arm with an end piece on the last one: 3 gives 1 + 4 * 3 = 13
// flames, while 0 leaves just the centre.
INSTANTIATE_TEST_SUITE_P(
    Lengths, FlameShapeTest,
    ::testing::Values(
        ShapeCase{"Zero", 0, {{{0, 0}, 4}}},
        ShapeCase{"One", 1, {{{0, 0}, 4}, {{1, 0}, 16}, {{0, -1}, 20}, {{-1, 0}, 8}, {{0, 1}, 28}}},
        ShapeCase{"Three",
                  3,
                  {{{0, 0}, 4},
                   {{1, 0}, 12},
                   {{2, 0}, 12},
                   {{3, 0}, 16},
                   {{0, -1}, 24},
                   {{0, -2}, 24},
                   {{0, -3}, 20},
                   {{-1, 0}, 12},
                   {{-2, 0}, 12},
                   {{-3, 0}, 8},
                   {{0, 1}, 24},
                   {{0, 2}, 24},
                   {{0, 3}, 28}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A bomb of length 3 at (5,5) whose right arm meets something at (6,5).
struct StopCase {
  const char* name;
  std::function<void()> place;  // what lies at (6,5)
  uint8_t terrain;              // (6,5) afterwards
  uint8_t flame;                // (6,5) afterwards
  // Kept apart from flame because wood and a reached bomb take the timer and owner although their
  // cell shows no flame code.
  bool reached;                 // (6,5) got the blast's timer and owner
  uint8_t beyond;               // flame at (7,5)
  int exitems;                  // "exitem" plays
  uint8_t item = 0;             // item at (6,5) afterwards
};

class ArmStopTest : public ArenaFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ArmStopTest, RightArmMeetsACell) {
  const StopCase& c = GetParam();
  c.place();
  ExplodeBomb(AddBomb(5, 5, 2, 1, 3, false));
  EXPECT_EQ(TerrainOf(6, 5), c.terrain);
  EXPECT_EQ(FlameOf(6, 5), c.flame);
  EXPECT_EQ(TimerOf(6, 5), c.reached ? 5 : 0);
  EXPECT_EQ(OwnerOf(6, 5), c.reached ? 2 : 0);
  EXPECT_EQ(FlameOf(7, 5), c.beyond);
  // A length of 3 covers x = 6, 7 and 8. If the arm got past (6,5) it must run on to its end
  // piece, even when (7,5) held a bonus and shows an explosion instead of a flame.
  EXPECT_EQ(FlameOf(8, 5), c.beyond ? FlameRightEnd : 0);
  EXPECT_EQ(Plays("exitem"), c.exitems);
  EXPECT_EQ(ItemOf(6, 5), c.item);
  EXPECT_EQ(ItemOf(7, 5), 0);
  EXPECT_EQ(FlameOf(2, 5), FlameLeftEnd);  // the other arms go their own way
}

// Pillars, bombs and wood, burning or not, end the arm; lying bonuses do not, so two in a row both
// go and the sound plays twice. A blast moves burning wood on by one stage, and the last stage
// turns to floor but still stops the arm.
INSTANTIATE_TEST_SUITE_P(
    Cells, ArmStopTest,
    ::testing::Values(
        StopCase{"Floor", [] {}, TerrainFloor, FlameHorizontal, true, FlameHorizontal, 0},
        StopCase{"Pillar", [] { TerrainOf(6, 5) = TerrainPillar; }, TerrainPillar, 0, false, 0, 0},
        StopCase{"WoodStartsBurning", [] { TerrainOf(6, 5) = TerrainWood; }, TerrainBurning1, 0,
                 true, 0, 0},
        StopCase{"BurningWoodMovesOn", [] { TerrainOf(6, 5) = TerrainBurning1 + 2; },
                 TerrainBurning1 + 3, 0, true, 0, 0},
        StopCase{"LastStageBecomesFloor", [] { TerrainOf(6, 5) = TerrainBurning7; }, TerrainFloor,
                 0, true, 0, 0},
        StopCase{"LyingBonusDestroyed", [] { ItemOf(6, 5) = BonusSpeed; }, TerrainFloor,
                 FlameItemExplosion, true, FlameHorizontal, 1},
        StopCase{"SeveralBonusesInOneArmAllGo",
                 [] { ItemOf(6, 5) = BonusBomb, ItemOf(7, 5) = BonusFreeze; }, TerrainFloor,
                 FlameItemExplosion, true, FlameItemExplosion, 2},
        StopCase{"HiddenBonusSurvivesTheBlastThatLightsItsWood",
                 [] { TerrainOf(6, 5) = TerrainWood, ItemOf(6, 5) = BonusPower; }, TerrainBurning1,
                 0, true, 0, 0, BonusPower},
        StopCase{"BombReached", [] { AddBomb(6, 5, 0, 90, 1, true); }, TerrainFloor, 0, true, 0,
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlastTest, ReachedBombGetsFuseOneAndLosesItsHold) {
  TBomb* held = AddBomb(5, 7, 1, 90, 1, true);
  ExplodeBomb(AddBomb(5, 5, 0, 1, 2, false));
  ASSERT_EQ(Bombs, held);
  EXPECT_EQ(held->Fuse, 1);
  EXPECT_FALSE(held->Trigger);
  EXPECT_EQ(FlameOf(5, 6), FlameVertical);
  // The bomb takes the hit instead of a flame; its cell burns once it goes off itself.
  EXPECT_EQ(FlameOf(5, 7), 0);
}

TEST_F(BlastTest, BorderStopsTheArms) {
  // Replaces the 11 x 11 arena from SetUp. With the bomb in a corner, the left and up arms have no
  // cell at all, and the other two have two cells each.
  OpenArena(3, 3);
  ExplodeBomb(AddBomb(0, 0, 0, 1, INT32_MAX, false));  // no end piece, and no long walk
  std::map<std::pair<int, int>, int> expected = {
      {{0, 0}, 4}, {{1, 0}, 12}, {{2, 0}, 12}, {{0, 1}, 24}, {{0, 2}, 24}};
  EXPECT_EQ(Flames(), expected);
}

// However a bomb goes off, its owner gets the bomb back, dead or alive.
struct ReturnCase {
  const char* name;
  std::function<void()> setUp;  // lays owner 1's bomb at (5,5) and what sets it off
  int frames;
};

class BombReturnTest : public ArenaFixture, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(BombReturnTest, OwnerGetsItsBombBack) {
  // Starting at 0 lets a single returned bomb show as 1; the dead owner shows that the return does
  // not depend on Alive.
  Players[1].BombsLeft = 0;
  Players[1].Alive = false;
  GetParam().setUp();
  // RunFrame calls TakeBackBombs after UpdateBombs, so the bomb is back in the frame of its blast:
  // a fuse of 3 needs three frames and no fourth.
  for (int i = 0; i < GetParam().frames; ++i) RunFrame();
  EXPECT_EQ(Players[1].BombsLeft, 1);
  EXPECT_EQ(BombAt(5, 5), false);
}

INSTANTIATE_TEST_SUITE_P(Ways, BombReturnTest,
                         ::testing::Values(ReturnCase{"Fuse", [] { AddBomb(5, 5, 1, 3, 1, false); },
                                                      3},
                                           ReturnCase{"Chain",
                                                      [] {
                                                        // A fuse of 500 cannot run out in two frames, so the
                                                        // neighbour must set this bomb off: frame 1 blows up
                                                        // (5,6) and cuts this fuse to 1, frame 2 blows this
                                                        // one up.
                                                        AddBomb(5, 5, 1, 500, 1, false);
                                                        AddBomb(5, 6, 0, 1, 1, false);
                                                      },
                                                      2},
                                           ReturnCase{"Trigger",
                                                      [] {
                                                        TBomb* b = AddBomb(5, 5, 1, 500, 1, true);
                                                        RunFrame();
                                                        b->Trigger =
                                                            false;  // the owner's trigger key
                                                        b->Fuse = 1;
                                                      },
                                                      1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

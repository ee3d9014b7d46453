// Spawning: where a monster may appear, the order of the random draws, the 30 slots.
#include <tuple>
#include <vector>

#include "MonsterFixture.h"

namespace {
using SpawnTest = MonsterTest;

// An 11 x 11 arena of wood with one cell of the given terrain.
void OnlyCell(int x, int y, uint8_t terrain) {
  OpenArena(11, 11);
  for (int i = 0; i < 11; ++i)
    for (int j = 0; j < 11; ++j) TerrainOf(i, j) = TerrainWood;
  TerrainOf(x, y) = terrain;
}

int InUseCount() {
  int n = 0;
  for (TMonster* m : Monsters) n += m->InUse;
  return n;
}

struct TCellCase {
  int X, Y;
  uint8_t Terrain;
  bool Spawns;
};

// Farther than 4 from every corner (squared distance above 16), and plain floor.
TEST_F(SpawnTest, OnlyFloorFarFromEveryCorner) {
  const TCellCase cases[] = {
      {4, 1, TerrainFloor, true},    // 17 from (0, 0)
      {4, 0, TerrainFloor, false},   // 16 from (0, 0)
      {0, 4, TerrainFloor, false},   // 16 from (0, 0), down the side
      {3, 3, TerrainFloor, true},    // 18
      {2, 3, TerrainFloor, false},   // 13
      {6, 9, TerrainFloor, true},    // 17 from (10, 10)
      {6, 10, TerrainFloor, false},  // 16 from (10, 10)
      {10, 5, TerrainFloor, true},   // 25 from (10, 0) and (10, 10)
      {5, 5, TerrainWoodShown, false}, {5, 5, TerrainBurning1, false}, {5, 5, TerrainPillar, false},
  };
  for (const TCellCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y << " terrain " << int(c.Terrain));
    CreateMonsters();
    OnlyCell(c.X, c.Y, c.Terrain);
    RandSeed = 99;
    SpawnMonster(Arena);
    ASSERT_EQ(InUseCount(), c.Spawns ? 1 : 0);
    if (!c.Spawns) {
      EXPECT_EQ(RandSeed, 99u) << "no acceptable cell: nothing is drawn";
      continue;
    }
    EXPECT_EQ(Monsters[0]->CellX, c.X);
    EXPECT_EQ(Monsters[0]->CellY, c.Y);
  }
}

// Cell pairs until one is accepted, then the speed, then the look; the monster starts fresh.
// Regression values: the draws worked out from the generator's formula for each seed (x :=
// Random(11), y := Random(11) until (5, 6), then Random(5) + 5 tenths and Random(15) looks);
// seed 1 needs 70 pairs, seed 2 needs 13, seed 12345 needs 89.
TEST_F(SpawnTest, DrawsCellThenSpeedThenLook) {
  OnlyCell(5, 6, TerrainFloor);
  AddBomb(5, 6, 0, 100, 2, false);  // bombs, like other monsters, do not keep it away
  const struct {
    uint32_t Seed;
    double Speed;
    int Look;
    uint32_t After;
  } cases[] = {{1, 0.9, 10, 2873057251u}, {2, 0.5, 6, 1738169766u}, {12345, 0.9, 0, 77542741u}};
  for (const auto& c : cases) {
    CreateMonsters();
    RandSeed = c.Seed;
    SpawnMonster(Arena);
    const TMonster& m = *Monsters[0];
    EXPECT_EQ(RandSeed, c.After) << c.Seed;
    EXPECT_EQ(m.Speed, c.Speed);
    EXPECT_EQ(m.PictureBase, c.Look * 11);
    EXPECT_TRUE(m.InUse && m.Alive);
    EXPECT_EQ(m.Direction, 4);
    EXPECT_EQ(m.Frame, 0);
    EXPECT_EQ(m.OffsetX, 0);
    EXPECT_EQ(m.OffsetY, 0);
    EXPECT_EQ(m.Picture.Slot, SlotMonsters);
    EXPECT_EQ(m.Picture.PatternWidth, 32);
    EXPECT_EQ(m.Picture.PatternHeight, 32);
  }
}

// Every speed 0.5 .. 0.9 and every one of the 15 looks turns up.
TEST_F(SpawnTest, SpeedsAndLooksCoverTheirRanges) {
  OpenArena(21, 15);
  RandSeed = 7;
  bool speeds[5] = {}, looks[15] = {};
  for (int i = 0; i < 300; ++i) {
    CreateMonsters();
    SpawnMonster(Arena);
    int s = static_cast<int>(Monsters[0]->Speed * 10 + 0.5) - 5;
    ASSERT_TRUE(s >= 0 && s < 5);
    ASSERT_EQ(Monsters[0]->Speed, (s + 5) / 10.0);
    ASSERT_EQ(Monsters[0]->PictureBase % 11, 0);
    speeds[s] = true;
    looks[Monsters[0]->PictureBase / 11] = true;
  }
  for (bool s : speeds) EXPECT_TRUE(s);
  for (bool l : looks) EXPECT_TRUE(l);
}

// The first free slot of 0..28 is taken; beyond 30 monsters slot 29 is placed again, whatever
// it holds, and keeps its animation counter.
TEST_F(SpawnTest, FreeSlotsFirstThenSlot29Again) {
  OpenArena(21, 15);
  RandSeed = 3;
  for (int i = 0; i < 30; ++i) SpawnMonster(Arena);
  ASSERT_EQ(InUseCount(), 30);

  Monsters[7]->InUse = false;
  Monsters[29]->CellX = 99;
  SpawnMonster(Arena);
  EXPECT_TRUE(Monsters[7]->InUse) << "a freed slot is reused first";
  EXPECT_EQ(Monsters[29]->CellX, 99) << "slot 29 untouched while another is free";

  TMonster& last = *Monsters[29];
  last.Alive = false;
  last.Frame = 7;
  last.AnimCounter = 5;
  last.OffsetX = 3;
  int cell0 = Monsters[0]->CellX * 100 + Monsters[0]->CellY;
  for (int i = 0; i < 10; ++i) SpawnMonster(Arena);
  EXPECT_EQ(InUseCount(), 30);
  EXPECT_TRUE(last.Alive);
  EXPECT_EQ(last.Frame, 0);
  EXPECT_EQ(last.OffsetX, 0);
  EXPECT_EQ(last.AnimCounter, 5);
  EXPECT_NE(last.CellX, 99);
  EXPECT_EQ(Monsters[0]->CellX * 100 + Monsters[0]->CellY, cell0);
}
}  // namespace

namespace {
// A monster as its placement leaves it.
std::tuple<bool, int, int, double, int> Placed(const TMonster& m) {
  return {m.InUse, m.CellX, m.CellY, m.Speed, m.PictureBase};
}

// A round's many spawns at once leave the slots and the generator as one spawn after another
// does, past slot 29 too, for counts around the 30 slots and far beyond them.
TEST_F(SpawnTest, ManyAtOnceAsOneAfterAnother) {
  for (int count : {0, 1, 29, 30, 31, 1000}) {
    SCOPED_TRACE(count);
    OpenArena(21, 15);
    CreateMonsters();
    RandSeed = 11;
    for (int i = 0; i < count; ++i) SpawnMonster(Arena);
    const uint32_t seed = RandSeed;
    std::vector<std::tuple<bool, int, int, double, int>> one;
    for (TMonster* m : Monsters) one.push_back(Placed(*m));

    CreateMonsters();
    RandSeed = 11;
    SpawnMonsters(Arena, count);
    EXPECT_EQ(RandSeed, seed);
    for (int s = 0; s < MonsterSlots; ++s) EXPECT_EQ(Placed(*Monsters[s]), one[s]) << "slot " << s;
  }
}
}  // namespace

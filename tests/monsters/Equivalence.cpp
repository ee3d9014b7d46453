// The game's decision against the plain one, on many random arenas, bombs, flames and
// monsters; and whole seeded runs of the monster update.
#include <random>
#include <tuple>
#include <vector>

#include "MonsterFixture.h"
#include "Reference.h"

namespace {
using EquivalenceTest = MonsterTest;

// A random arena: mostly floor, some pillars, wood and burning wood, bombs and flames.
void RandomArena(std::mt19937& rng, int w, int h) {
  ResetArena();
  OpenArena(w, h);
  std::uniform_int_distribution<int> pct(0, 99);
  int pillars = pct(rng) / 3, woods = pct(rng) / 4, bombs = pct(rng) % 40;
  bool grid = pct(rng) < 50;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      int r = pct(rng);
      uint8_t& t = TerrainOf(x, y);
      if (grid && x % 2 == 1 && y % 2 == 1)
        t = TerrainPillar;
      else if (r < pillars)
        t = TerrainPillar;
      else if (r < pillars + woods)
        t = TerrainWood;
      else if (r < pillars + woods + 2)
        t = TerrainBurning1 + r % 7;
      int f = pct(rng);
      FlameOf(x, y) = f < 4 ? 1 + f * 11 : f < 6 ? 35 : f < 8 ? 100 + f : 0;
    }
  for (int i = 0; i < bombs; ++i) AddBomb(rng() % w, rng() % h, 0, 100, rng() % 9, false);
}

// Every cell of the arena of two grids agrees.
void ExpectSameGrid(const uint16_t* a, const uint16_t* b, const char* what) {
  for (int x = 0; x < Arena.Width; ++x)
    for (int y = 0; y < Arena.Height; ++y)
      ASSERT_EQ(a[CellIndex(x, y)], b[CellIndex(x, y)]) << what << " at " << x << "," << y;
}

// Walk grid, numbering and danger marks agree with the plain forms.
TEST_F(EquivalenceTest, GridsMatchThePlainForms) {
  std::mt19937 rng(1);
  for (int arena = 0; arena < 300; ++arena) {
    int w = 1 + rng() % 50, h = 1 + rng() % 50;
    RandomArena(rng, w, h);
    SCOPED_TRACE(testing::Message() << "arena " << arena << ": " << w << " x " << h);
    RebuildWalkGrid(Arena);
    reference::BuildWalk();
    ExpectSameGrid(WalkGrid, reference::Walk, "walk");
    int x = rng() % w, y = rng() % h;
    std::copy(std::begin(WalkGrid), std::end(WalkGrid), StepGrid);
    std::copy(std::begin(WalkGrid), std::end(WalkGrid), reference::Steps);
    FloodSteps(x, y, 1);
    reference::Flood(x, y, 1);
    ExpectSameGrid(StepGrid, reference::Steps, "steps");
    MarkDanger();
    reference::MarkDanger();
    ExpectSameGrid(DangerGrid, reference::Danger, "danger");
  }
}

// Direction and random draws of the decision agree for monsters anywhere, asked twice.
TEST_F(EquivalenceTest, DecisionMatchesThePlainOne) {
  std::mt19937 rng(2);
  int fled = 0, trapped = 0, wandered = 0;
  for (int arena = 0; arena < 400; ++arena) {
    int w = 1 + rng() % 50, h = 1 + rng() % 50;
    if (arena % 2) w = h = 50;
    RandomArena(rng, w, h);
    RebuildWalkGrid(Arena);
    reference::BuildWalk();
    for (int i = 0; i < 40; ++i) {
      TUnit fast;
      fast.CellX = rng() % w;
      fast.CellY = rng() % h;
      fast.Direction = rng() % 5;
      if (rng() % 10 == 0) fast.OffsetX = 0.5;
      TUnit plain = fast;
      uint32_t seed = rng();
      RandSeed = seed;
      ChooseDirection(fast, Arena);
      uint32_t fastSeed = RandSeed;
      RandSeed = seed;
      reference::ChooseDirection(plain);
      SCOPED_TRACE(testing::Message()
                   << "arena " << arena << " monster at " << fast.CellX << "," << fast.CellY);
      ASSERT_EQ(fast.Direction, plain.Direction);
      ASSERT_EQ(fastSeed, RandSeed);
      bool drew = fastSeed != seed,
           danger = reference::Danger[CellIndex(fast.CellX, fast.CellY)] == 65534;
      fled += danger && fast.Direction != 4;
      trapped += danger && !drew && fast.Direction == 4;
      wandered += drew;
    }
  }
  EXPECT_GT(fled, 1000);
  EXPECT_GT(trapped, 100);
  EXPECT_GT(wandered, 1000);
}

using TState = std::tuple<bool, int, int, double, double, int, int, int, bool>;

// What a monster is at the end of a frame.
std::vector<TState> Snapshot() {
  std::vector<TState> s;
  for (const TMonster* m : Monsters)
    s.emplace_back(m->InUse, m->CellX, m->CellY, m->OffsetX, m->OffsetY, m->Direction, m->Frame,
                   m->AnimCounter, m->Alive);
  s.emplace_back(MonsterDied, RandSeed, 0, 0, 0, 0, 0, 0, false);
  return s;
}

// The monster update with the plain decision in place of the game's.
void PlainUpdate() {
  reference::BuildWalk();
  for (TMonster* m : Monsters) {
    if (!m->InUse) continue;
    for (int s = 0; s < MonsterSubSteps; ++s) {
      m->Step();
      reference::ChooseDirection(*m);
      CheckFlame(*m, Arena);
    }
  }
}

// Every few frames bombs come and go and flames flicker, the same in every run.
void ChangeArena(std::mt19937& rng) {
  if (rng() % 4 != 0) return;
  if (rng() % 3 == 0 && Bombs) RemoveBomb(Bombs);
  if (rng() % 2 == 0)
    AddBomb(rng() % Arena.Width, rng() % Arena.Height, 0, 100, 1 + rng() % 6, false);
  for (int i = 0; i < 30; ++i) FlameOf(rng() % Arena.Width, rng() % Arena.Height) = 0;
  for (int i = 0; i < 3; ++i) FlameOf(rng() % Arena.Width, rng() % Arena.Height) = FlameCentre;
}

// A seeded run of monsters spawned on a random arena: frames play out exactly the same every
// time, and exactly as with the plain decision.
TEST_F(EquivalenceTest, SeededRunsReproduce) {
  for (int subSteps : {1, 2, 4}) {
    SCOPED_TRACE(testing::Message() << subSteps << " sub-steps");
    std::vector<std::vector<TState>> runs[3];
    for (int run = 0; run < 3; ++run) {
      std::mt19937 rng(subSteps);
      RandomArena(rng, 30, 25);
      CreateMonsters();
      RandSeed = 77;
      for (int i = 0; i < 30; ++i) SpawnMonster(Arena);
      MonsterSubSteps = subSteps;
      for (int frame = 0; frame < 400; ++frame) {
        ChangeArena(rng);
        if (run < 2)
          UpdateMonsters(Arena);
        else
          PlainUpdate();
        runs[run].push_back(Snapshot());
      }
    }
    for (size_t f = 0; f < runs[0].size(); ++f) {
      ASSERT_EQ(runs[0][f], runs[1][f]) << "frame " << f;
      ASSERT_EQ(runs[0][f], runs[2][f]) << "frame " << f << " against the plain decision";
    }
    EXPECT_NE(runs[0].front(), runs[0].back());
  }
}
}  // namespace

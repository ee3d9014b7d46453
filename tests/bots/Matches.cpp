// Seeded matches of computer players: what they never do, and how often they win.
#include <gtest/gtest.h>

#include "BotMatch.h"

namespace {
// A table row: the levels in the four slots, the seed and how many rounds.
struct TRow {
  uint8_t Levels[4];
  uint32_t Seed;
  int Rounds;
  bool Monsters;
};

void PrintTo(const TRow& r, std::ostream* os) {
  *os << "seed " << r.Seed << " levels " << int{r.Levels[0]} << int{r.Levels[1]} << int{r.Levels[2]}
      << int{r.Levels[3]};
}

TTally Play(const TRow& row) {
  TMatchPlan plan{{row.Levels[0], row.Levels[1], row.Levels[2], row.Levels[3]},
                  row.Seed,
                  row.Rounds,
                  row.Monsters};
  TTally t = PlayRounds(plan);
  std::printf("%s\n", Describe(plan, t).c_str());
  return t;
}

class SeenFlames : public ::testing::TestWithParam<TRow> {};

// Every level, with monsters and without: a flame that burns when a computer player decides
// is never the cell it steps onto next.
TEST_P(SeenFlames, AreNeverWalkedInto) {
  TTally t = Play(GetParam());
  EXPECT_GT(t.Decisions, 10000);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.IntoFlame[i], 0) << "slot " << i;
}

INSTANTIATE_TEST_SUITE_P(Levels, SeenFlames,
                         ::testing::Values(TRow{{1, 1, 1, 1}, 11, 25, true},
                                           TRow{{2, 2, 2, 2}, 12, 25, true},
                                           TRow{{3, 3, 3, 3}, 13, 15, true},
                                           TRow{{3, 2, 1, 2}, 14, 25, false}));

class HardPlayer : public ::testing::TestWithParam<TRow> {};

// 200 rounds on the shipped arena without monsters, the hard player in each slot in turn
// against easy ones: it never dies by its own bomb while free to act (a Freeze or MultiBomb
// that others laid on it is counted apart).
TEST_P(HardPlayer, NeverDiesByItsOwnBomb) {
  const TRow& row = GetParam();
  TTally t = Play(row);
  for (int i = 0; i < 4; ++i) {
    if (row.Levels[i] != 3) continue;
    EXPECT_EQ(t.OwnBomb[i], 0) << "slot " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(EachSlot, HardPlayer,
                         ::testing::Values(TRow{{3, 1, 1, 1}, 21, 50, false},
                                           TRow{{1, 3, 1, 1}, 22, 50, false},
                                           TRow{{1, 1, 3, 1}, 23, 50, false},
                                           TRow{{1, 1, 1, 3}, 24, 50, false}));

class FourComputers : public ::testing::TestWithParam<TRow> {};

// Four normal players end most rounds with a winner, neither all dead nor still at it after
// the cap.
TEST_P(FourComputers, EndMostRoundsWithAWinner) {
  TTally t = Play(GetParam());
  int won = t.Won[0] + t.Won[1] + t.Won[2] + t.Won[3];
  EXPECT_GT(2 * won, t.Rounds) << won << " of " << t.Rounds;
}

INSTANTIATE_TEST_SUITE_P(Normal, FourComputers,
                         ::testing::Values(TRow{{2, 2, 2, 2}, 31, 50, false},
                                           TRow{{2, 2, 2, 2}, 32, 50, false},
                                           TRow{{2, 2, 2, 2}, 33, 50, false},
                                           TRow{{2, 2, 2, 2}, 34, 50, false}));

class NormalPlayer : public ::testing::TestWithParam<TRow> {};

// A normal player in each slot in turn wins more rounds than the three easy ones together.
TEST_P(NormalPlayer, BeatsEasyOnes) {
  const TRow& row = GetParam();
  TTally t = Play(row);
  int normal = 0, easy = 0;
  for (int i = 0; i < 4; ++i) (row.Levels[i] == 2 ? normal : easy) += t.Won[i];
  EXPECT_GT(normal, easy);
}

INSTANTIATE_TEST_SUITE_P(EachSlot, NormalPlayer,
                         ::testing::Values(TRow{{2, 1, 1, 1}, 41, 50, false},
                                           TRow{{1, 2, 1, 1}, 42, 50, false},
                                           TRow{{1, 1, 2, 1}, 43, 50, false},
                                           TRow{{1, 1, 1, 2}, 44, 50, false}));
}  // namespace

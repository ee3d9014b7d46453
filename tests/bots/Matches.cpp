// Seeded matches of computer players, played as the strength tool plays them: what they never
// do, and who beats whom.
#include <gtest/gtest.h>

#include <cstdio>

#include "Rounds.h"
#include "Table.h"

namespace {
// A line-up played for some rounds from a seed; a round still running after three minutes
// is cut off.
struct TRow {
  const char* Lineup;
  uint32_t Seed;
  int Rounds;
  bool Monsters;
};
constexpr int CutOff = 3 * 60 * 60;

void PrintTo(const TRow& r, std::ostream* os) { *os << r.Lineup << " seed " << r.Seed; }

std::vector<TRoundRecord> Play(const TRow& row) {
  TRoundsPlan plan;
  plan.Settings = std::string(OF_SOURCE_DIR) + "/assets/fulm.ini";
  plan.Lineup = row.Lineup;
  plan.Seed = row.Seed;
  plan.Rounds = plan.RoundsPerMatch = row.Rounds;
  if (!row.Monsters) plan.Monsters = -1;
  plan.CutOff = CutOff;
  std::vector<TRoundRecord> records = PlayPlan(plan);
  std::printf("%s", FormatTable(plan, Summarise(records, 60), 60).c_str());
  return records;
}

class SeenFlames : public ::testing::TestWithParam<TRow> {};

// Every level, with monsters and without: a flame that burns when a computer player decides
// is never the cell it steps onto next.
TEST_P(SeenFlames, AreNeverWalkedInto) {
  int64_t decisions = 0;
  for (const TRoundRecord& r : Play(GetParam())) {
    decisions += r.Decisions;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(r.IntoFlame[i], 0) << "round " << r.Round << " slot " << i;
  }
  EXPECT_GT(decisions, 10000);
}

INSTANTIATE_TEST_SUITE_P(Levels, SeenFlames,
                         ::testing::Values(TRow{"eeee", 11, 15, true}, TRow{"nnnn", 12, 15, true},
                                           TRow{"hhhh", 13, 10, true},
                                           TRow{"hneh", 14, 15, false}));

class HardPlayer : public ::testing::TestWithParam<TRow> {};

// The hard player in each slot in turn, against easy and normal ones: it hardly ever dies by its
// own bomb while free to act (a Freeze or MultiBomb that others laid on it, and the two seconds
// after, are counted apart). A crowd of four, or a monster coming down the way out, can still
// shut a careful player in now and then: over sixty seeds of these line-ups it dies so in two
// of the fifteen rounds in about one seed in twelve, and in three in about one in a hundred, so two
// are let pass. One that lays one bomb in twenty without a sure way out dies so in three or
// more in about one seed in nine, in the worst slot one in four.
TEST_P(HardPlayer, HardlyDiesByItsOwnBomb) {
  const TRow& row = GetParam();
  const int hard = static_cast<int>(std::string(row.Lineup).find('h'));
  int own = 0;
  for (const TRoundRecord& r : Play(row)) own += r.Left[hard] == LeftOwnBomb;
  EXPECT_LE(own, 2);
}

INSTANTIATE_TEST_SUITE_P(EachSlot, HardPlayer,
                         ::testing::Values(TRow{"hene", 21, 15, false}, TRow{"ehen", 22, 15, true},
                                           TRow{"nehe", 22, 15, false},
                                           TRow{"nenh", 24, 15, true}));

// Who wins what, over a small batch: the first seat wins more rounds than the others together,
// at least `Wins` of them, with at most `NotOver` rounds cut off.
struct TDuel {
  TRow Row;
  int Wins, NotOver;
};

void PrintTo(const TDuel& d, std::ostream* os) { PrintTo(d.Row, os); }

class Duel : public ::testing::TestWithParam<TDuel> {};

TEST_P(Duel, GoesToTheStronger) {
  const TDuel& d = GetParam();
  TSummary s = Summarise(Play(d.Row), 60);
  EXPECT_GT(s.Wins[0], s.Wins[1] + s.Wins[2] + s.Wins[3]);
  EXPECT_GE(s.Wins[0], d.Wins);
  EXPECT_LE(s.NotOver, d.NotOver);
}

// A player who stands still is found and killed; each level beats the one below it.
INSTANTIATE_TEST_SUITE_P(Lineups, Duel,
                         ::testing::Values(TDuel{{"hsxx", 31, 20, true}, 18, 2},
                                           TDuel{{"esxx", 32, 20, true}, 13, 1},
                                           TDuel{{"hnxx", 33, 60, true}, 22, 14},
                                           TDuel{{"nexx", 34, 60, true}, 25, 6}));

// A match plays the same after a match of four cut off with everyone still in play as it
// did before it: nothing a computer player keeps outlives its match, not even for the slots
// that the next match leaves out.
TEST(SeededMatch, PlaysAlikeWhateverCameBefore) {
  const TRow duel{"hsxx", 31, 10, true};
  const std::vector<TRoundRecord> before = Play(duel);
  TRoundsPlan crowd;
  crowd.Settings = std::string(OF_SOURCE_DIR) + "/assets/fulm.ini";
  crowd.Lineup = "hhhh";
  crowd.Rounds = 1;
  crowd.CutOff = 600;
  PlayPlan(crowd);
  const std::vector<TRoundRecord> after = Play(duel);
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(before[i].Frames, after[i].Frames) << "round " << i;
    EXPECT_EQ(before[i].Winner, after[i].Winner) << "round " << i;
    EXPECT_EQ(before[i].Decisions, after[i].Decisions) << "round " << i;
  }
}

class NobodyWatching : public ::testing::TestWithParam<TRow> {};

// Careful computer players of one level, with no person in the round, stand off for minutes in
// an open arena unless they break the standoff: every round ends before the cut-off.
TEST_P(NobodyWatching, EveryRoundEnds) { EXPECT_EQ(Summarise(Play(GetParam()), 60).NotOver, 0); }

INSTANTIATE_TEST_SUITE_P(Lineups, NobodyWatching,
                         ::testing::Values(TRow{"hhhh", 51, 10, true}, TRow{"nnnn", 52, 10, true}));

class PersonOut : public ::testing::TestWithParam<TRow> {};

// One person among hard computer players: once the person is out, the computer players end
// the round in a short fight, not in minutes of standoff, whether the person stood or walked.
// No round runs into the cut-off two minutes or more after the person died.
TEST_P(PersonOut, TheComputerPlayersFinishTheRound) {
  const std::vector<TRoundRecord> records = Play(GetParam());
  for (const TRoundRecord& r : records) {
    if (r.Winner == -2 && r.PeopleGoneAt >= 0) {
      EXPECT_LT(r.Frames - r.PeopleGoneAt, 2 * 60 * 60) << "round " << r.Round;
    }
  }
  const TSummary s = Summarise(records, 60);
  EXPECT_GE(s.Orphaned, 16);
  EXPECT_LE(s.OrphanedMedianSeconds, 60);
}

INSTANTIATE_TEST_SUITE_P(Lineups, PersonOut,
                         ::testing::Values(TRow{"shhh", 41, 20, true}, TRow{"hrhh", 42, 20, true}));
}  // namespace

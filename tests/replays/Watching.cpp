// The clock of a watched replay: the speeds show the right number of frames, a step shows one,
// and the round keys land on the rounds' first frames of play.
#include <gtest/gtest.h>

#include "RecordedMatch.h"
#include "match/Playback.h"
#include "match/ReplayReader.h"
#include "players/players.h"

namespace {
// A replay of `frames` empty frames and no rounds.
TReplay FramesOnly(size_t frames) {
  TReplay r;
  r.Header.FrameRate = 60;
  for (size_t i = 0; i < frames; ++i) r.Frames.push_back({0, 23});
  r.Payloads.assign(23, '\0');
  return r;
}
}  // namespace

TEST(Playback, EachSpeedShowsItsShareOfFramesPerTick) {
  struct TCase {
    int Steps;  // + (above 0) or - (below 0) presses from 1x
    int Ticks;
    size_t Shown;
  };
  const TCase cases[] = {{-3, 40, 10}, {-2, 40, 10}, {-1, 40, 20}, {0, 40, 40},
                         {1, 40, 80},  {2, 40, 160}, {3, 40, 320}, {4, 40, 320}};
  for (const TCase& c : cases) {
    const TReplay replay = FramesOnly(1000);
    TReplayPlayback playback(replay);
    for (int i = 0; i < c.Steps; ++i) playback.Faster();
    for (int i = 0; i > c.Steps; --i) playback.Slower();
    size_t shown = 0, next = 0;
    for (int t = 0; t < c.Ticks; ++t)
      for (size_t frame : playback.Tick()) {
        ASSERT_EQ(frame, next++) << "in order, none left out";
        ++shown;
      }
    EXPECT_EQ(shown, c.Shown) << c.Steps << " steps";
    EXPECT_EQ(playback.Shown(), c.Shown);
  }
}

TEST(Playback, PauseStopsTheClockAStepShowsOneFrameAndTheEndShowsNone) {
  const TReplay replay = FramesOnly(5);
  TReplayPlayback playback(replay);
  playback.TogglePause();
  EXPECT_TRUE(playback.Tick().empty());
  EXPECT_EQ(playback.Step(), std::vector<size_t>{0});
  EXPECT_EQ(playback.Step(), std::vector<size_t>{1});
  EXPECT_TRUE(playback.Paused());
  playback.TogglePause();
  for (int i = 0; i < 10; ++i) playback.Tick();
  EXPECT_TRUE(playback.AtEnd());
  EXPECT_TRUE(playback.Tick().empty());
  EXPECT_TRUE(playback.Step().empty());
  EXPECT_EQ(playback.Shown(), 5u);
}

// Every player dies at the listed ticks: each death ends a round and the script's Enter
// begins the next.
TEST_F(RecordedMatch, TheRoundKeysLandOnEachRoundsFirstFrameOfPlay) {
  Record(400, [](int64_t tick) {
    if (tick == 100 || tick == 200 || tick == 300)
      for (TPlayer& p : Players) p.Alive = false;
  });
  const TReplay replay = ReadReplayFile(Path());
  ASSERT_EQ(RoundStarts.size(), 4u);
  ASSERT_EQ(replay.Rounds.size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(replay.Rounds[k].Number, k + 1);
    EXPECT_EQ(replay.Rounds[k].FirstFrame, RoundStarts[k]) << "round " << k + 1;
  }
  TReplayPlayback playback(replay);
  std::vector<size_t> landed;
  for (int k = 0; k < 5; ++k)
    for (size_t frame : playback.NextRound()) landed.push_back(frame);
  EXPECT_EQ(landed, RoundStarts) << "Page Down, five times, from the start";
  EXPECT_NE(playback.StatusLine().find("round 4 of 4"), std::string::npos);
  for (size_t frame : playback.Tick()) landed.push_back(frame);  // a little into round 4
  EXPECT_EQ(playback.PreviousRound(), std::vector<size_t>{RoundStarts[2]});
  EXPECT_EQ(playback.PreviousRound(), std::vector<size_t>{RoundStarts[1]});
  EXPECT_EQ(playback.PreviousRound(), std::vector<size_t>{RoundStarts[0]});
  EXPECT_EQ(playback.PreviousRound(), std::vector<size_t>{RoundStarts[0]});
}

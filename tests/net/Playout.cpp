// The client's playout buffer on a modelled link: a server drawing at a steady pace, a link
// that delays each frame by its own amount but keeps their order, and a client that shows
// frames at its frame ticks and whenever one arrives, as the game does.
#include "net/Playout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>

namespace {
// One modelled link and client display.
struct TLinkModel {
  int64_t PaceUs = 16000;  // the server's interval between frames
  int64_t TickUs = 16000;  // the client's frame tick
  int64_t TickPhaseUs = 5000;
  int Frames = 3000;
  std::function<int64_t(int)> DelayUs = [](int) { return 40000; };  // of frame i, on the wire
};

// A frame shown: which one and when.
struct TShown {
  int Frame;
  int64_t At;
};

// Plays the model through a buffer; every shown frame, in the order shown.
std::vector<TShown> Play(const TLinkModel& m, TPlayout& playout) {
  std::vector<int64_t> arrivals(m.Frames);
  for (int i = 0; i < m.Frames; ++i)  // the session hands frames over in order
    arrivals[i] = std::max(i > 0 ? arrivals[i - 1] : 0, i * m.PaceUs + m.DelayUs(i));
  std::vector<TShown> shown;
  std::vector<uint8_t> frame;
  auto show = [&](int64_t now, int64_t early) {
    while (playout.TakeDue(now, early, frame)) {
      int index;
      std::memcpy(&index, frame.data(), sizeof index);
      shown.push_back({index, now});
    }
  };
  int next = 0;
  const int64_t end = arrivals.back() + 2'000'000;
  for (int64_t tick = m.TickPhaseUs; tick < end; tick += m.TickUs) {
    for (; next < m.Frames && arrivals[next] <= tick; ++next) {
      playout.Push(reinterpret_cast<const uint8_t*>(&next), sizeof next, arrivals[next]);
      show(arrivals[next], 0);
    }
    show(tick, m.TickUs / 2);
  }
  return shown;
}

// The spread of the intervals between shown frames, in microseconds.
double IntervalSpread(const std::vector<TShown>& shown) {
  double sum = 0, squares = 0;
  const size_t n = shown.size() - 1;
  for (size_t i = 1; i < shown.size(); ++i)
    sum += static_cast<double>(shown[i].At - shown[i - 1].At);
  for (size_t i = 1; i < shown.size(); ++i) {
    const double d =
        static_cast<double>(shown[i].At - shown[i - 1].At) - sum / static_cast<double>(n);
    squares += d * d;
  }
  return std::sqrt(squares / static_cast<double>(n));
}

// How long the frames of the second half of the match waited in the buffer: on the mean, and
// at most.
struct TWaits {
  int64_t Mean = 0, Longest = 0;
};
TWaits Waits(const TLinkModel& m, const std::vector<TShown>& shown) {
  TWaits w;
  int64_t arrival = 0, sum = 0, n = 0;
  for (const TShown& s : shown) {
    arrival = std::max(arrival, s.Frame * m.PaceUs + m.DelayUs(s.Frame));
    if (s.Frame < m.Frames / 2) continue;
    w.Longest = std::max(w.Longest, s.At - arrival);
    sum += s.At - arrival, ++n;
  }
  w.Mean = n ? sum / n : 0;
  return w;
}

// Every frame shown exactly once, in the order the server drew them.
void ExpectAllInOrder(const TLinkModel& m, const std::vector<TShown>& shown) {
  ASSERT_EQ(shown.size(), static_cast<size_t>(m.Frames));
  for (int i = 0; i < m.Frames; ++i) ASSERT_EQ(shown[i].Frame, i);
}

// A delay of 80 ms, give or take half of `spanUs` (+- 20 ms by default), drawn anew for every
// frame.
std::function<int64_t(int)> Jitter(uint32_t seed, int64_t spanUs = 40000) {
  auto delays = std::make_shared<std::vector<int64_t>>();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int64_t> spread(80000 - spanUs / 2, 80000 + spanUs / 2);
  for (int i = 0; i < 100000; ++i) delays->push_back(spread(random));
  return [delays](int i) { return (*delays)[static_cast<size_t>(i)]; };
}

TEST(Playout, OnAQuietLinkEveryFrameIsShownTheMomentItArrives) {
  for (int64_t pace : {16000, 33000, 48000}) {
    TLinkModel m;
    m.PaceUs = pace;
    TPlayout playout;
    std::vector<TShown> shown = Play(m, playout);
    ExpectAllInOrder(m, shown);
    for (const TShown& s : shown) ASSERT_EQ(s.At, s.Frame * pace + 40000) << "pace " << pace;
  }
}

// Whatever the jitter, and wherever the client's ticks fall against the server's frames (a
// server a hair faster than the client's ticks walks through every phase in turn).
TEST(Playout, UnderJitterFramesComeEvenlyAndLittleLate) {
  for (int64_t span : {10000, 24000, 40000})
    for (int64_t pace : {16000, 15980})
      for (int64_t phase : {0, 3000, 8000, 12000, 15000}) {
        SCOPED_TRACE("jitter " + std::to_string(span) + " pace " + std::to_string(pace) +
                     " phase " + std::to_string(phase));
        TLinkModel m;
        m.PaceUs = pace;
        m.TickPhaseUs = phase;
        m.DelayUs = Jitter(7, span);
        TPlayout raw, buffered;
        raw.Enabled = false;
        std::vector<TShown> unbuffered = Play(m, raw), shown = Play(m, buffered);
        ExpectAllInOrder(m, shown);
        EXPECT_GT(IntervalSpread(unbuffered), 2500);  // the jitter shows without the buffer
        EXPECT_LT(IntervalSpread(shown), 1200);
        // The jitter's span, rounded to the ticks that show the frames.
        const TWaits waits = Waits(m, shown);
        EXPECT_LE(waits.Mean, 3 * m.PaceUs);
        EXPECT_LE(waits.Longest, 4 * m.PaceUs);
        EXPECT_NEAR(buffered.Pace(), pace, 100);
      }
}

TEST(Playout, AfterAStallTheClientCatchesUpWithoutSkippingAFrame) {
  TLinkModel m;
  m.DelayUs = [](int i) { return i >= 1000 && i < 1030 ? 400000 - (i - 1000) * 16000 : 40000; };
  TPlayout playout;
  std::vector<TShown> shown = Play(m, playout);
  ExpectAllInOrder(m, shown);
  // Never more than two frames at one moment, and the stall's delay is gone again soon.
  for (size_t i = 2; i < shown.size(); ++i) ASSERT_GT(shown[i].At, shown[i - 2].At) << i;
  EXPECT_LE(shown[1500].At - (1500 * m.PaceUs + 40000), m.PaceUs);
}

TEST(Playout, TwoFramesSentTogetherLeaveNoLastingDelay) {
  TLinkModel m;  // the score screen and the next round's first frame go out in one tick
  m.DelayUs = [&m](int i) { return i <= 1000 ? 40000 : 40000 - m.PaceUs; };
  TPlayout playout;
  std::vector<TShown> shown = Play(m, playout);
  ExpectAllInOrder(m, shown);
  for (int i = 1200; i < m.Frames; ++i)
    ASSERT_EQ(shown[i].At, i * m.PaceUs + m.DelayUs(i)) << "frame " << i << " waits";
}

TEST(Playout, OnALossyLinkEveryStallIsCaughtUpAgain) {
  TLinkModel m;
  m.Frames = 10000;
  auto jitter = Jitter(3);
  std::mt19937 random(5);
  std::vector<bool> lost(m.Frames);
  for (int i = 0; i < m.Frames; ++i) lost[i] = random() % 50 == 0;  // 2 %, resent 400 ms later
  m.DelayUs = [jitter, lost](int i) { return jitter(i) + (lost[i] ? 400000 : 0); };
  TPlayout raw, buffered;
  raw.Enabled = false;
  std::vector<TShown> unbuffered = Play(m, raw), shown = Play(m, buffered);
  ExpectAllInOrder(m, shown);
  // No stall is hidden in a few frames, but each one's backlog is shown at twice the pace
  // until it is gone, and no frame ever waits out more than a stall.
  const TWaits waits = Waits(m, shown);
  EXPECT_LE(waits.Mean, 10 * m.PaceUs);
  EXPECT_LE(waits.Longest, 400000 + 3 * m.PaceUs);
  EXPECT_LT(IntervalSpread(shown), 0.8 * IntervalSpread(unbuffered));
}

TEST(Playout, AFloodOfFramesIsShownNotDropped) {
  TPlayout playout;
  std::vector<uint8_t> frame;
  const uint8_t byte = 1;
  for (int i = 0; i < 20; ++i) playout.Push(&byte, 1, i * 16000);  // a pace to keep
  while (playout.TakeDue(20 * 16000, 0, frame)) {
  }
  for (size_t i = 0; i < TPlayout::MaxQueued + 5; ++i) playout.Push(&byte, 1, 20 * 16000);
  int shownAtOnce = 0;
  while (playout.TakeDue(20 * 16000, 0, frame)) ++shownAtOnce;
  EXPECT_GE(shownAtOnce, 5);
  EXPECT_LE(playout.Queued(), TPlayout::MaxQueued);
}

TEST(Playout, AfterAPauseOfTheServerTheFirstFrameShowsAtOnce) {
  TPlayout playout;
  std::vector<uint8_t> frame;
  const uint8_t byte = 1;
  for (int i = 0; i < 100; ++i) {
    playout.Push(&byte, 1, i * 16000);
    ASSERT_TRUE(playout.TakeDue(i * 16000, 0, frame));
  }
  const int64_t after = 99 * 16000 + TPlayout::PauseUs + 5'000'000;  // a score screen waited
  playout.Push(&byte, 1, after);
  EXPECT_TRUE(playout.TakeDue(after, 0, frame));
}
}  // namespace

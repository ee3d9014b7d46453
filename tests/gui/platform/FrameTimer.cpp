// The frame timer: when it runs, that it ticks, and its measured rate.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <vector>

#include "platform/qt/QtFrameTimer.h"
#include "platform/qt/RateMeter.h"

namespace {
// One timer goes through all the steps, so each row starts from the state the row before left.
// From the second row on, at most one of the two inputs changes per row, so no brief start or stop
// can occur between the two setter calls.
TEST(QtFrameTimer, RunsExactlyWhileEnabledAndActiveAndSaysWhenThatChanges) {
  TQtFrameTimer timer([] {});
  std::vector<bool> told;
  timer.OnRunning = [&](bool running) { told.push_back(running); };
  struct {
    bool Enabled, Active, Runs;
  } steps[] = {{false, true, false}, {true, true, true},   {true, false, false},
               {true, true, true},   {false, true, false}, {false, false, false},
               {true, false, false}, {true, true, true}};
  for (auto s : steps) {
    const bool before = timer.Running();
    told.clear();
    timer.SetEnabled(s.Enabled);
    timer.SetApplicationActive(s.Active);
    EXPECT_EQ(timer.Running(), s.Runs) << s.Enabled << s.Active;
    EXPECT_EQ(timer.Enabled(), s.Enabled);
    // OnRunning must be called once with the new state when Running() flips, and not at all
    // otherwise, as when an already disabled timer also becomes inactive.
    EXPECT_EQ(told, before == s.Runs ? std::vector<bool>{} : std::vector<bool>{s.Runs})
        << s.Enabled << s.Active;
  }
}

TEST(QtFrameTimer, TicksWhileRunning) {
  int ticks = 0;
  TQtFrameTimer timer([&] { ++ticks; });
  timer.SetInterval(16);
  EXPECT_EQ(timer.Interval(), 16);
  timer.SetApplicationActive(true);
  timer.SetEnabled(true);
  QElapsedTimer waited;
  waited.start();
  // Leaves at the third tick; the ten-second limit keeps a timer that never fires from hanging the
  // test.
  while (ticks < 3 && waited.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_GE(ticks, 3);
  timer.SetEnabled(false);
  int stopped = ticks;
  // Delivers whatever was still queued when the timer was disabled; none of it may count as a
  // tick.
  QCoreApplication::processEvents();
  EXPECT_EQ(ticks, stopped);
}

// Events first..last of a steady stream from `startMs` on, one every `intervalUs`.
void Feed(TRateMeter& meter, int64_t startMs, int64_t intervalUs, int first, int last) {
  // Multiplying before dividing keeps the rounding from adding up: at 16667 us event 60 lands on
  // 1000 ms, not on 60 * 16 = 960.
  for (int i = first; i <= last; ++i) meter.Count(startMs + i * intervalUs / 1000);
}

TEST(RateMeter, CountsEventsOverAboutASecondRounded) {
  struct {
    int64_t IntervalUs;
    // Each count but the last is the first to reach a full second: 63 events of 16 ms take 1008
    // ms, 62.5 a second, rounded up to 63. In the last row 59 events reach only 983 ms, so there
    // is no figure yet and the rate is 0.
    int Count, Rate;
  } cases[] = {{16000, 63, 63}, {16667, 60, 60}, {33000, 31, 30}, {66000, 16, 15}, {16667, 59, 0}};
  for (auto c : cases) {
    TRateMeter meter;
    meter.Restart(5000);
    Feed(meter, 5000, c.IntervalUs, 1, c.Count);
    EXPECT_EQ(meter.Rate(), c.Rate) << c.IntervalUs << " us x " << c.Count;
  }
}

TEST(RateMeter, KeepsTheLastFigureAndIgnoresAPause) {
  TRateMeter meter;
  meter.Restart(0);
  Feed(meter, 0, 16667, 1, 60);
  EXPECT_EQ(meter.Rate(), 60);
  meter.Restart(60000);  // a minute's pause, then a slower rate
  Feed(meter, 60000, 33334, 1, 20);
  // Twenty events cover only 666 ms, so the old figure stands; the thirtieth completes the second.
  EXPECT_EQ(meter.Rate(), 60);
  Feed(meter, 60000, 33334, 21, 30);
  EXPECT_EQ(meter.Rate(), 30);
}
}  // namespace

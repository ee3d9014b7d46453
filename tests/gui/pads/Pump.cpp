// The window's pad pump: how often it looks at the devices.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <deque>
#include <memory>

#include "platform/Keyboard.h"
#include "shell/qt/GamepadPump.h"
#include "support/GameFixture.h"

namespace {
// Pad events handed out in order; counts the times it was read.
struct TCountingSource : IPadSource {
  std::deque<TPadEvent>* events;
  int* reads;
  bool Poll(TPadEvent& event) override {
    ++*reads;
    if (events->empty()) return false;
    event = events->front();
    events->pop_front();
    return true;
  }
};

class Pump : public GameFixture {
 protected:
  // A pump on the counting source; `reads` counts each event asked for, the last "none" too.
  std::unique_ptr<TGamepadPump> Make() {
    auto source = std::make_unique<TCountingSource>();
    source->events = &events_;
    source->reads = &reads_;
    return std::make_unique<TGamepadPump>(std::move(source), Keyboard, nullptr);
  }
  std::deque<TPadEvent> events_;
  int reads_ = 0;
};
}  // namespace

// With no pad connected the devices are looked at once in a while, whatever the frame rate;
// once a pad is there, at every frame; while no frames run, the pump's own clock reads them.
TEST_F(Pump, LooksForNewPadsRarelyAndReadsConnectedOnesEveryFrame) {
  auto pump = Make();
  QElapsedTimer clock;
  clock.start();
  for (int frame = 0; frame < 5; ++frame) pump->Poll();
  ASSERT_LT(clock.elapsed(), TGamepadPump::SearchEveryMs);
  EXPECT_EQ(reads_, 1);

  events_.push_back({TPadEvent::Added, 7});
  ASSERT_TRUE(QTest::qWaitFor([&] { return events_.empty(); }, 4 * TGamepadPump::SearchEveryMs));
  reads_ = 0;
  for (int frame = 0; frame < 5; ++frame) pump->Poll();
  EXPECT_EQ(reads_, 5);

  reads_ = 0;
  QTest::qWait(3 * TGamepadPump::IdlePollMs);
  EXPECT_GE(reads_, 2);

  pump->SetFramesRunning(true);
  reads_ = 0;
  QTest::qWait(3 * TGamepadPump::IdlePollMs);
  EXPECT_EQ(reads_, 0) << "the frames read the pads";
  pump->SetFramesRunning(false);
  QTest::qWait(3 * TGamepadPump::IdlePollMs);
  EXPECT_GE(reads_, 2);
}

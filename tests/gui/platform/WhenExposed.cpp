// Work held back until a window is on the screen.
#include "platform/qt/WhenExposed.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

// A shown window runs the job soon after it is exposed; one never exposed runs it when the
// time is up. Either way it runs once, also when the window is exposed again later.
TEST(WhenExposed, RunsOnceAfterTheFirstExposureOrWhenTheTimeIsUp) {
  constexpr int LatestMs = 400;
  for (bool shown : {true, false}) {
    QWidget window;
    window.resize(64, 48);
    if (shown)
      window.show();
    else
      window.winId();  // a native window that is never mapped
    int runs = 0;
    QElapsedTimer clock;
    clock.start();
    RunWhenExposed(window, [&] { ++runs; }, LatestMs);
    EXPECT_EQ(runs, 0) << "not inside the call";
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 4 * LatestMs)) << shown;
    if (shown)
      EXPECT_LT(clock.elapsed(), LatestMs);
    else
      EXPECT_GE(clock.elapsed(), LatestMs);
    window.hide();
    window.show();
    QTest::qWait(LatestMs + 50);
    EXPECT_EQ(runs, 1) << shown;
  }
}

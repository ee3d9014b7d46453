/*
 * Averages events over windows at least WindowMs long.
 */
#include "platform/qt/RateMeter.h"

void TRateMeter::Restart(int64_t nowMs) {
  start_ = nowMs;
  count_ = 0;
}

void TRateMeter::Count(int64_t nowMs) {
  ++count_;
  int64_t elapsed = nowMs - start_;
  if (elapsed < WindowMs) return;
  // Rounds to nearest: 30 events in 1016 ms give 30, not 29.
  rate_ = static_cast<int>((count_ * 1000 + elapsed / 2) / elapsed);
  Restart(nowMs);
}

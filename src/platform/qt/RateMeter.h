#pragma once
// Events per second, counted over windows of about one second.
#include <cstdint>

class TRateMeter {
 public:
  // Starts a fresh window at `nowMs`; the last figure stays until the window is full.
  void Restart(int64_t nowMs);
  // One event at `nowMs`; closes the window once a second has passed.
  void Count(int64_t nowMs);
  // Events per second of the last full window, rounded; 0 before the first.
  int Rate() const { return rate_; }

 private:
  static constexpr int64_t WindowMs = 1000;
  int64_t start_ = 0;
  int count_ = 0;
  int rate_ = 0;
};

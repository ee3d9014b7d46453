#pragma once
// How late the server's frames came against their schedule, kept in a fixed histogram so that
// a server running for weeks holds no more than at its start.
#include <cstdint>
#include <vector>

class TLateness {
 public:
  // One frame that started `us` microseconds after its scheduled time.
  void Add(int64_t us);
  // The lateness below which `share` (0..1) of the frames came, in microseconds; the top of
  // its bucket (10 µs wide), or the largest seen for the last bucket.
  int64_t Percentile(double share) const;
  int64_t Max() const { return max_; }
  int64_t Frames() const { return frames_; }

 private:
  static constexpr int64_t BucketUs = 10;
  std::vector<int64_t> buckets_ = std::vector<int64_t>(2000, 0);  // up to 20 ms, then the last
  int64_t frames_ = 0, max_ = 0;
};

/*
 * Sorts each frame's lateness into a bucket, then finds a share by adding up buckets from the
 * lowest.
 */
#include "server/Lateness.h"

#include <algorithm>

void TLateness::Add(int64_t us) {
  us = std::max<int64_t>(us, 0);
  const size_t bucket = std::min<size_t>(static_cast<size_t>(us / BucketUs), buckets_.size() - 1);
  ++buckets_[bucket];
  ++frames_;
  max_ = std::max(max_, us);
}

int64_t TLateness::Percentile(double share) const {
  const auto wanted = static_cast<int64_t>(share * static_cast<double>(frames_));
  int64_t seen = 0;
  // The last bucket has no upper edge, so the maximum answers for it.
  for (size_t b = 0; b + 1 < buckets_.size(); ++b)
    if ((seen += buckets_[b]) > wanted) return static_cast<int64_t>(b + 1) * BucketUs;
  return max_;
}

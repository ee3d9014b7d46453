/*
 * Logs the time of each arriving and each shown frame and folds its bytes into a running checksum
 * per side. Summary then pairs the two time lists by position, so a frame that arrived but was
 * never shown shifts the delays of those after it.
 */
#include "ShownFrames.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "net/Frame.h"

namespace {
// Longer between two shown frames is a pause of the server, not the link's unevenness.
constexpr int64_t PauseUs = 1'000'000;

// Mean and standard deviation of the values, in milliseconds.
void MeanAndSpread(const std::vector<double>& us, double& mean, double& sd) {
  mean = sd = 0;
  if (us.empty()) return;
  for (double v : us) mean += v;
  mean /= static_cast<double>(us.size());
  for (double v : us) sd += (v - mean) * (v - mean);
  sd = std::sqrt(sd / static_cast<double>(us.size())) / 1000;
  // Scaled to milliseconds only now, because the deviations above need the mean in microseconds.
  mean /= 1000;
}
}  // namespace

void TShownFrames::Arrive(const uint8_t* payload, size_t size, int64_t now) {
  Arrived.push_back(now);
  // The replay plays the frame's sounds and clears their bits before the frame is shown.
  std::vector<uint8_t> played(payload, payload + size);
  // Clears a copy, as the payload is the caller's. It must hold at least a whole TFrameHead, which
  // Join checks before calling.
  std::memset(played.data() + offsetof(TFrameHead, SoundBits), 0, sizeof(TFrameHead::SoundBits));
  ArrivedCrc = crc32(ArrivedCrc, played.data(), static_cast<uInt>(size));
}

void TShownFrames::Show(const uint8_t* frame, size_t size, int64_t now) {
  Shown.push_back(now);
  ShownCrc = crc32(ShownCrc, frame, static_cast<uInt>(size));
}

std::string TShownFrames::Summary() const {
  std::vector<double> intervals, delays;
  for (size_t i = 1; i < Shown.size(); ++i)
    if (Shown[i] - Shown[i - 1] < PauseUs)
      intervals.push_back(static_cast<double>(Shown[i] - Shown[i - 1]));
  // Frames still unshown at the end have no partner and are left out; a negative wait counts as 0.
  for (size_t i = 0; i < std::min(Shown.size(), Arrived.size()); ++i)
    delays.push_back(static_cast<double>(std::max<int64_t>(Shown[i] - Arrived[i], 0)));
  double interval, spread, delay, unused;
  MeanAndSpread(intervals, interval, spread);
  MeanAndSpread(delays, delay, unused);
  std::sort(delays.begin(), delays.end());
  // The index stays below the size: 200 sorted delays give index 198, a single one gives 0.
  const double p99 = delays.empty() ? 0 : delays[delays.size() * 99 / 100] / 1000;
  const double max = delays.empty() ? 0 : delays.back() / 1000;
  char line[320];
  std::snprintf(line, sizeof line,
                "shown=%zu interval_ms=%.3f interval_sd_ms=%.3f delay_ms=%.3f delay_p99_ms=%.3f "
                "delay_max_ms=%.3f delay_frames=%.2f arrived_crc=%08lx shown_crc=%08lx",
                Shown.size(), interval, spread, delay, p99, max,
                interval > 0 ? delay / interval : 0, ArrivedCrc, ShownCrc);
  return line;
}

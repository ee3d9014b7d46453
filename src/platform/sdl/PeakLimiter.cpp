#include "platform/sdl/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float ReleaseSeconds = 0.06f;  // time for the gain to come most of the way back
}  // namespace

TPeakLimiter::TPeakLimiter(int channels, int rate, float makeup)
    : channels_(std::max(channels, 1)),
      makeup_(makeup),
      release_(1 - std::exp(-1 / (ReleaseSeconds * static_cast<float>(std::max(rate, 1))))) {}

// The gain of a frame never lets its loudest channel pass the ceiling: it drops at once to
// what that frame needs and climbs back smoothly, never above what the frame allows.
void TPeakLimiter::Process(int16_t* samples, int frames) {
  const float level = makeup_ * std::clamp(volume_.load(std::memory_order_relaxed), 0.f, 1.f);
  for (int f = 0; f < frames; ++f, samples += channels_) {
    float peak = 0;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(samples[c] * level));
    const float allowed = peak > Ceiling ? Ceiling / peak : 1.f;
    gain_ = allowed < gain_ ? allowed : gain_ + (allowed - gain_) * release_;
    const float scale = level * std::min(gain_, allowed);
    for (int c = 0; c < channels_; ++c)
      samples[c] = static_cast<int16_t>(std::lrint(samples[c] * scale));
  }
}

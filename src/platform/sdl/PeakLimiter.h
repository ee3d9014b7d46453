#pragma once
// The last step of the sound mix: brings the quiet sum of the channels back to its level, times
// the master volume, and holds every sample below full scale. A peak that would pass the ceiling
// turns the gain down at once, just enough; the gain then comes back over a few tens of
// milliseconds, so a crowd of effects sounds loud and whole rather than broken up.
#include <atomic>
#include <cstdint>

class TPeakLimiter {
 public:
  static constexpr float Ceiling = 29204.f;  // -1 dBFS: no sample ever reaches full scale

  // A mix of `channels` interleaved channels at `rate` frames a second, whose channels were
  // mixed at 1/`makeup` of their level.
  TPeakLimiter(int channels, int rate, float makeup);

  // Limits `frames` frames of 16-bit samples in place.
  void Process(int16_t* samples, int frames);
  // The master volume, 0 (silent) to 1 (as made); it may change while the mix runs.
  void SetVolume(float volume) { volume_.store(volume, std::memory_order_relaxed); }

 private:
  int channels_;
  float makeup_;
  float release_;  // share of the way back to full gain per frame
  float gain_ = 1;
  std::atomic<float> volume_{1};
};

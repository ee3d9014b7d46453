#pragma once
#include <cstdint>
#include <vector>

// Mono sample buffers at one rate, values nominally within -1..1.
using TSamples = std::vector<double>;
constexpr int kSampleRate = 22050;

// Samples for a duration in seconds.
int SamplesFor(double seconds);

// A repeatable white-noise source (the same sound on every build).
class TNoise {
 public:
  explicit TNoise(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  double Next();  // -1..1
 private:
  uint32_t state_;
};

// A two-pole band-pass (or low-pass) filter whose centre may change per sample.
class TFilter {
 public:
  enum TKind { LowPass, BandPass, HighPass };
  TFilter(TKind kind, double q) : kind_(kind), q_(q) {}
  double Run(double in, double frequency);

 private:
  TKind kind_;
  double q_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A sine (or a few harmonics) bell partial: amplitude a, decay rate d per second.
void AddBell(TSamples& s, double start, double frequency, double a, double decay);
// A note of a bright square-ish tone with vibrato, shaped by attack and release.
void AddTone(TSamples& s, double start, double length, double frequency, double a,
             double brightness);
// Exponential attack-decay envelope value at time t.
double Envelope(double t, double attack, double decay);
// Soft saturation: louder body for the same peak, as a blast or a voice wants.
void Saturate(TSamples& s, double drive);
// Fades in and out over the given times and scales the peak to `peak` (0..1).
void Finish(TSamples& s, double fadeIn, double fadeOut, double peak);
// Writes 16-bit PCM mono WAV; throws std::runtime_error when the file cannot be written.
void WriteWav(const TSamples& s, const char* path);

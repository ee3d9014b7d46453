/*
 * Generates and shapes mono sound in TSamples buffers and writes it out as WAV. AddBell and
 * AddTone mix into what a buffer already holds, while noise, filter and envelope yield one value
 * per call for the caller's own loop. Saturate and Finish measure the whole buffer, so they belong
 * after all mixing, with Finish last because it sets the final peak.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

int SamplesFor(double seconds) { return int(seconds * kSampleRate); }

// xorshift: fast, and the same sequence everywhere.
double TNoise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The low 24 bits map to -1 up to just below 1.
  return (state_ & 0xFFFFFF) / double(0x800000) - 1.0;
}

// Biquad coefficients of the common cookbook recipes, recomputed for each sample so that
// sweeps need no zipper smoothing.
double TFilter::Run(double in, double frequency) {
  // The clamp keeps the frequency between 20 Hz and 9922.5 Hz, below half the sample rate, so a
  // sweep cannot push w to pi.
  const double w = 2 * M_PI * std::clamp(frequency, 20.0, kSampleRate * 0.45) / kSampleRate;
  const double alpha = std::sin(w) / (2 * q_), cw = std::cos(w);
  double b0, b1, b2;
  switch (kind_) {
    case LowPass:
      b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
      break;
    case HighPass:
      b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
      break;
    default:
      b0 = alpha, b1 = 0, b2 = -alpha;
      break;
  }
  const double a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
  const double out = (b0 * in + b1 * x1_ + b2 * x2_ - a1 * y1_ - a2 * y2_) / a0;
  // The older values must move first, or both delays would hold the same sample.
  x2_ = x1_, x1_ = in, y2_ = y1_, y1_ = out;
  return out;
}

void AddBell(TSamples& s, double start, double f, double a, double decay) {
  for (int i = SamplesFor(start); i < int(s.size()); ++i) {
    const double t = double(i) / kSampleRate - start;
    // The ramp reaches full level after 2.5 ms, which avoids a click at the strike.
    const double env = std::exp(-decay * t) * std::min(1.0, t * 400);
    s[i] +=
        a * env *
        (std::sin(2 * M_PI * f * t) + 0.35 * std::sin(2 * M_PI * f * 2.76 * t) * std::exp(-4 * t) +
         0.2 * std::sin(2 * M_PI * f * 5.4 * t) * std::exp(-8 * t));
  }
}

void AddTone(TSamples& s, double start, double length, double f, double a, double bright) {
  const int from = SamplesFor(start), to = std::min(int(s.size()), SamplesFor(start + length));
  double phase = 0;
  for (int i = from; i < to; ++i) {
    const double t = double(i - from) / kSampleRate;
    // Summing the phase step by step keeps the wave continuous while the vibrato bends its pitch.
    phase += f * (1 + 0.006 * std::sin(2 * M_PI * 5.5 * t)) / kSampleRate;
    double v = 0;
    // Odd harmonics only; h / 2 is integer division, so with bright 0.7 the third has weight 0.7 /
    // 3, about 0.23.
    for (int h = 1; h <= 7; h += 2)
      v += std::sin(2 * M_PI * h * phase) / h * std::pow(bright, h / 2);
    const double env = std::min(1.0, t / 0.012) * std::min(1.0, (length - t) / 0.04);
    s[i] += a * v * env;
  }
}

double Envelope(double t, double attack, double decay) {
  // The decay is a time constant: the value falls to about 0.37 at attack + decay. A zero attack
  // never reaches the division.
  return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// tanh of the signal scaled to its own peak, so the drive is independent of the level.
void Saturate(TSamples& s, double drive) {
  double top = 0;
  for (double v : s) top = std::max(top, std::fabs(v));
  // A silent buffer stays as it is, avoiding a division by zero.
  if (top > 0)
    for (double& v : s) v = std::tanh(drive * v / top);
}

// Raised-cosine fades leave no step at either end; the peak is set after them.
void Finish(TSamples& s, double fadeIn, double fadeOut, double peak) {
  // A fade of zero samples matches no index below, so it never divides by zero.
  const int in = SamplesFor(fadeIn), out = SamplesFor(fadeOut), n = int(s.size());
  for (int i = 0; i < n; ++i) {
    double g = 1;
    if (i < in) g *= 0.5 - 0.5 * std::cos(M_PI * i / in);
    if (i >= n - out) g *= 0.5 - 0.5 * std::cos(M_PI * (n - 1 - i) / out);
    s[i] *= g;
  }
  double top = 0;
  for (double v : s) top = std::max(top, std::fabs(v));
  if (top > 0)
    for (double& v : s) v *= peak / top;
}

namespace {

// Little-endian writers for the RIFF header fields.
void Put32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& b, uint16_t v) {
  b.push_back(char(v & 0xFF));
  b.push_back(char(v >> 8));
}

}  // namespace

void WriteWav(const TSamples& s, const char* path) {
  std::string b = "RIFF";
  const uint32_t data = uint32_t(s.size() * 2);
  // The RIFF size leaves out its own first 8 bytes: a 44-byte header counts as 36.
  Put32(b, 36 + data);
  b += "WAVEfmt ";
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, 1);
  Put32(b, kSampleRate);
  Put32(b, kSampleRate * 2);
  Put16(b, 2);
  Put16(b, 16);
  b += "data";
  Put32(b, data);
  // Clamping first keeps a stray peak from wrapping round to the opposite sign.
  for (double v : s) Put16(b, uint16_t(int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767))));
  std::FILE* f = std::fopen(path, "wb");
  if (!f) throw std::runtime_error(std::string("cannot write ") + path);
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  // Closing comes first in the test, so the file is closed even after a short write, and errors
  // from flushing count too.
  if (std::fclose(f) != 0 || !ok) throw std::runtime_error(std::string("cannot write ") + path);
}

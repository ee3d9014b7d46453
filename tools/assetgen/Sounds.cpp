#include <QString>
#include <cmath>

#include "AssetGen.h"
#include "Synth.h"

namespace {

// -3 dBFS: loud, with room for several sounds at once.
const double kPeak = std::pow(10.0, -3.0 / 20);

// A deep blast: a falling thump under noise that darkens as it dies away.
TSamples Explosive() {
  TSamples s(SamplesFor(0.95));
  TNoise noise(1);
  TFilter low(TFilter::LowPass, 0.8), rumble(TFilter::LowPass, 0.7);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kSampleRate;
    phase += (38 + 70 * std::exp(-t * 9)) / kSampleRate;
    const double thump = std::sin(2 * M_PI * phase) * Envelope(t, 0.004, 0.22);
    const double n = noise.Next();
    const double crack = low.Run(n, 300 + 5000 * std::exp(-t * 10)) * Envelope(t, 0.002, 0.25);
    s[i] = 0.9 * thump + 1.1 * crack + 0.8 * rumble.Run(n, 120) * Envelope(t, 0.02, 0.35);
  }
  Saturate(s, 3.0);
  Finish(s, 0.002, 0.2, kPeak);
  return s;
}

// A short cry: a voiced glide downwards through a vowel-like pair of resonances.
TSamples Explayer() {
  TSamples s(SamplesFor(0.5));
  TFilter f1(TFilter::BandPass, 5), f2(TFilter::BandPass, 6);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kSampleRate;
    const double pitch = 620 - 380 * t / 0.5 + 18 * std::sin(2 * M_PI * 11 * t);
    phase += pitch / kSampleRate;
    const double saw = 2 * (phase - std::floor(phase)) - 1;
    const double vowel = f1.Run(saw, 800 - 300 * t) + 0.7 * f2.Run(saw, 1300 - 400 * t);
    s[i] = vowel * Envelope(t, 0.02, 0.18);
  }
  Saturate(s, 2.0);
  Finish(s, 0.004, 0.08, kPeak);
  return s;
}

// A squelch: a wet, wobbling fall through a resonant low-pass.
TSamples Exmonster() {
  TSamples s(SamplesFor(0.42));
  TNoise noise(3);
  TFilter wet(TFilter::LowPass, 7);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kSampleRate;
    phase += (260 * std::exp(-t * 5) + 50) / kSampleRate;
    const double body = std::sin(2 * M_PI * phase + 2.5 * std::sin(2 * M_PI * 31 * t));
    const double cutoff = 300 + 1500 * std::exp(-t * 7) * (1 + 0.6 * std::sin(2 * M_PI * 18 * t));
    s[i] = wet.Run(0.6 * body + 0.5 * noise.Next(), cutoff) * Envelope(t, 0.006, 0.12);
  }
  Saturate(s, 2.0);
  Finish(s, 0.003, 0.06, kPeak);
  return s;
}

// Chimes: three bells rising a major triad.
TSamples Bonus() {
  TSamples s(SamplesFor(0.7));
  AddBell(s, 0.0, 1046.5, 0.5, 7);
  AddBell(s, 0.07, 1318.5, 0.5, 7);
  AddBell(s, 0.14, 1568.0, 0.6, 5);
  Finish(s, 0.002, 0.12, kPeak);
  return s;
}

// A glassy crack: a bright click and high inharmonic ringing that dies at once.
TSamples Exitem() {
  TSamples s(SamplesFor(0.38));
  TNoise noise(5);
  TFilter hiss(TFilter::HighPass, 0.9);
  static const double partials[] = {2310, 3470, 4920, 6130, 7390};
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kSampleRate;
    double ring = 0;
    for (int k = 0; k < 5; ++k)
      ring += std::sin(2 * M_PI * partials[k] * t + k) * std::exp(-t * (14 + 6 * k));
    s[i] = 0.35 * ring + hiss.Run(noise.Next(), 3000) * Envelope(t, 0.001, 0.02);
  }
  Saturate(s, 1.5);
  Finish(s, 0.001, 0.08, kPeak);
  return s;
}

// A fanfare: a brassy rising call ending on a held note.
TSamples Coolgame() {
  TSamples s(SamplesFor(0.95));
  AddTone(s, 0.0, 0.12, 392.0, 0.4, 0.7);
  AddTone(s, 0.12, 0.12, 523.3, 0.4, 0.7);
  AddTone(s, 0.24, 0.12, 659.3, 0.4, 0.7);
  AddTone(s, 0.36, 0.55, 784.0, 0.45, 0.75);
  AddTone(s, 0.36, 0.55, 523.3, 0.25, 0.6);
  Finish(s, 0.003, 0.15, kPeak);
  return s;
}

// A laugh: three deep "ho"s, each a voiced burst through an "o" vowel.
TSamples Hohoho() {
  TSamples s(SamplesFor(0.95));
  TFilter f1(TFilter::BandPass, 4), f2(TFilter::BandPass, 5);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kSampleRate;
    const int syllable = std::min(2, int(t / 0.28));
    const double u = t - syllable * 0.28;
    phase += (170 - syllable * 12 - 40 * u) / kSampleRate;
    const double saw = 2 * (phase - std::floor(phase)) - 1;
    const double env = std::sin(M_PI * std::min(1.0, u / 0.22)) * (u < 0.22 ? 1 : 0);
    s[i] = (f1.Run(saw, 480) + 0.6 * f2.Run(saw, 850)) * env;
  }
  Saturate(s, 2.0);
  Finish(s, 0.004, 0.05, kPeak);
  return s;
}

// An icy shimmer: high glassy partials twinkling in turn over a rising airy hiss.
TSamples Freeze() {
  TSamples s(SamplesFor(0.85));
  TNoise noise(7);
  TFilter air(TFilter::BandPass, 8);
  for (int k = 0; k < 9; ++k) AddBell(s, k * 0.06, 2200 + 310 * k + (k % 3) * 170, 0.16, 6);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kSampleRate;
    s[i] += 0.5 * air.Run(noise.Next(), 3000 + 4000 * t) * std::sin(M_PI * t / 0.85);
  }
  Finish(s, 0.01, 0.2, kPeak);
  return s;
}

// A whoosh: noise through a band that sweeps up and back down.
TSamples Speed() {
  TSamples s(SamplesFor(0.55));
  TNoise noise(9);
  TFilter band(TFilter::BandPass, 3);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kSampleRate, u = t / 0.55;
    const double centre = 400 + 3600 * std::sin(M_PI * u);
    s[i] = band.Run(noise.Next(), centre) * std::pow(std::sin(M_PI * u), 1.5);
  }
  Finish(s, 0.01, 0.05, kPeak);
  return s;
}

// A sly tune: a creeping minor figure of soft staccato notes.
TSamples Ponos() {
  TSamples s(SamplesFor(1.0));
  static const double notes[] = {220.0, 261.6, 246.9, 207.7, 220.0, 311.1, 293.7};
  static const double starts[] = {0.0, 0.13, 0.26, 0.39, 0.52, 0.65, 0.78};
  for (int k = 0; k < 7; ++k) AddTone(s, starts[k], k == 6 ? 0.2 : 0.1, notes[k], 0.4, 0.45);
  Finish(s, 0.003, 0.05, kPeak);
  return s;
}

// The ten sounds with their file names.
struct TSound {
  const char* Name;
  TSamples (*Make)();
};
const TSound kSounds[] = {
    {"explosive", Explosive}, {"explayer", Explayer}, {"exmonster", Exmonster}, {"bonus", Bonus},
    {"exitem", Exitem},       {"coolgame", Coolgame}, {"hohoho", Hohoho},       {"freeze", Freeze},
    {"speed", Speed},         {"ponos", Ponos}};

}  // namespace

void WriteSounds(const QString& dir) {
  for (const TSound& s : kSounds)
    WriteWav(s.Make(), (dir + "/" + s.Name + ".wav").toLocal8Bit().constData());
}

#pragma once
#include <cstdint>

// The game's one random generator: a seed reproduces a whole match.
extern uint32_t RandSeed;  // generator state; seeded from the clock by Randomize

// Uniform integer 0..n-1 from the shared generator. Inline: round set-up draws it in tight loops.
inline int32_t Random(int32_t n) {
  RandSeed = RandSeed * 134775813u + 1u;
  return static_cast<int32_t>((static_cast<uint64_t>(RandSeed) * static_cast<uint32_t>(n)) >> 32);
}
// Seeds the generator from the clock (start-up).
void Randomize();

#pragma once
#include <cstdint>

// The game's one random generator: a seed reproduces a whole match.
extern uint32_t RandSeed;  // generator state; seeded from the clock by Randomize

// Uniform integer 0..n-1 from the shared generator.
int32_t Random(int32_t n);
// Seeds the generator from the clock (start-up).
void Randomize();

// The game's random generator: the same seed gives the same draws on every machine.
#include "platform/Random.h"

#include <gtest/gtest.h>

namespace {
// Values worked out from the generator's formula, state := state * 134775813 + 1 (mod 2^32) and
// Random(n) := (state * n) >> 32; the first row: 0 * 134775813 + 1 = 1, (1 * 100) >> 32 = 0;
// the second: 1 * 134775813 + 1 = 134775814, (134775814 * 100) >> 32 = 3 (13477581400 / 2^32).
TEST(Random, DrawsTheKnownSequenceFromASeed) {
  const struct {
    uint32_t Seed;
    int32_t N;
    uint32_t State;
    int32_t Draw;
  } draws[] = {
      {0, 100, 1u, 0},
      {1, 100, 134775814u, 3},
      {134775814u, 100, 3698175007u, 86},
      {3698175007u, 7, 870078620u, 1},
      {870078620u, 1000000, 1172187917u, 272921},
      {4294967295u, 50, 4160191484u, 48},  // -134775813 + 1 wraps to 2^32 - 134775812
      {4160191484u, 1, 866343917u, 0},
  };
  for (const auto& d : draws) {
    RandSeed = d.Seed;
    EXPECT_EQ(Random(d.N), d.Draw) << "seed " << d.Seed;
    EXPECT_EQ(RandSeed, d.State) << "seed " << d.Seed;
  }
}
}  // namespace

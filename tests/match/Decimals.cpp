// The whole numbers of input scripts and command lines: digits only, never past their maximum,
// whatever the maximum.
#include <gtest/gtest.h>

#include <cstdint>

#include "match/Script.h"

// Feeds a table of texts, each with its own maximum, to ParseDecimal and checks the verdict and,
// for accepted texts, the number.
TEST(Decimals, AreTakenUpToTheirMaximumAndNoFurther) {
  const struct {
    const char* Text;
    uint64_t Max;
    bool Ok;
    uint64_t Value;
  } cases[] = {
      {"0", 0, true, 0},
      {"1", 0, false, 0},
      {"4", 4, true, 4},
      {"5", 4, false, 0},
      {"9", 4, false, 0},
      {"15", 15, true, 15},
      {"16", 15, false, 0},
      {"255", 255, true, 255},
      {"256", 255, false, 0},
      {"0255", 255, true, 255},
      {"", 255, false, 0},
      {"-1", 255, false, 0},
      {"1a", 255, false, 0},
      {"18446744073709551615", UINT64_MAX, true, UINT64_MAX},
      {"18446744073709551616", UINT64_MAX, false, 0},
  };
  // The last text is UINT64_MAX + 1: a 64-bit sum would wrap to 0 and look in range.
  for (const auto& c : cases) {
    uint64_t v = 0;
    EXPECT_EQ(ParseDecimal(c.Text, c.Max, v), c.Ok) << c.Text << " up to " << c.Max;
    // What a refused text leaves in v is not checked; the 0 in those rows is filler.
    if (c.Ok) {
      EXPECT_EQ(v, c.Value) << c.Text;
    }
  }
}

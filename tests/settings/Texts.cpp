// The texts of the record: short strings and whole numbers as typed.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "settings/settings.h"

// Checks how the record's short strings are cut and how typed numbers are parsed. Set copies at
// most the capacity and leaves later bytes alone: "Bo" replaces only the first two characters of
// the earlier text. Str limits a length byte of 200 to the 15 that exist.
TEST(ShortString, CutsToCapacityAndKeepsTheBytesAfterTheText) {
  TShortString<15> s;
  std::memset(&s, 'x', sizeof s);
  s.Set("A name of thirty characters!!!");
  EXPECT_EQ(s.Len, 15);
  EXPECT_EQ(s.Str(), "A name of thirt");
  s.Set("Bo");
  EXPECT_EQ(s.Str(), "Bo");
  EXPECT_EQ(std::string(s.Chars, 15), "Boname of thirt");
  s.Len = 200;  // a damaged length byte never reads past the field
  EXPECT_EQ(s.Str().size(), 15u);
}

TEST(WholeNumber, ReadsAsMuchAsFitsAndSaysWhetherThatWasAll) {
  const struct {
    const char* Text;
    bool Whole;
    int32_t Value;
  } cases[] = {
      {"12", true, 12},
      {"  -7", true, -7},
      {"+5", true, 5},
      {"$1F", true, 31},
      {"0x1f", true, 31},
      {"-$10", true, -16},
      {"$FFFFFFFF", true, -1},
      {"2147483647", true, INT_MAX},
      {"-2147483648", true, INT_MIN},
      {"12a", false, 12},
      {"12 ", false, 12},
      {"2147483648", false, 214748364},
      {"", false, 0},
      {" ", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"0x", false, 0},
      {"a12", false, 0},
  };
  for (const auto& c : cases) {
    // No row expects 99, so the zeros prove that the parser writes a value on failure too. For
    // 2147483648 it keeps 214748364, the number before the digit that would overflow.
    int32_t value = 99;
    EXPECT_EQ(ParseWholeNumber(c.Text, value), c.Whole) << '"' << c.Text << '"';
    EXPECT_EQ(value, c.Value) << '"' << c.Text << '"';
  }
}

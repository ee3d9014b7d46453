// The key table and the stored bindings turned into the codes the game tests.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "settings/Unit1.h"

TEST(KeyTable, EntriesPairNamesWithTheirKeys) {
  const struct {
    int Index;
    const char* Name;
    int Code;
  } cases[] = {
      {0, "Left", 37},       {3, "Up", 38},           {9, "TAB", 9},        {15, "Page Down", 34},
      {16, "KP_0", 96},      {25, "KP_9", 105},       {26, "KP_Del", 110},  {29, "Grey *", 106},
      {31, "Num Lock", 144}, {33, "Scrol Lock", 145}, {34, "F1", 112},      {45, "F12", 123},
      {46, "A", 65},         {71, "Z", 90},           {72, "0", 48},        {81, "9", 57},
      {82, "=", 187},        {83, "\\", 220},         {84, "BackSpace", 8}, {85, "[", 219},
      {86, "]", 221},        {87, ";", 186},          {88, "\"", 222},      {89, ",", 188},
      {90, ".", 190},        {91, "/", 191},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(KeyNames[c.Index], c.Name) << c.Index;
    EXPECT_EQ(KeyCodes[c.Index], c.Code) << c.Name;
  }
}

TEST(KeyTable, NoTwoEntriesShareANameOrAKey) {
  std::set<std::string> names(KeyNames, KeyNames + KeyCount);
  std::set<int> codes(KeyCodes, KeyCodes + KeyCount);
  EXPECT_EQ(names.size(), size_t{KeyCount});
  EXPECT_EQ(codes.size(), size_t{KeyCount});
  EXPECT_EQ(codes.count(0), 0u);
}

TEST(KeyTable, IndexPastTheTableBindsNoKey) {
  for (int index : {92, 200, 255}) {
    EXPECT_EQ(KeyCodeOf(static_cast<uint8_t>(index)), 0) << index;
    EXPECT_EQ(KeyNameOf(static_cast<uint8_t>(index)), "(none)");
  }
  EXPECT_EQ(KeyCodeOf(91), 191);
  EXPECT_EQ(KeyNameOf(91), "/");
}

TEST(KeyTable, PlayerKeyCodesKeepTheStoredOrder) {
  ResetSettings();
  const uint8_t group[6] = {3, 2, 0, 1, 5, 4};  // Up, Down, Left, Right, Space, Enter
  std::memcpy(Settings.PlayerKeys[2], group, 6);
  const uint8_t odd[6] = {46, 92, 255, 91, 72, 29};
  std::memcpy(Settings.PlayerKeys[3], odd, 6);
  uint8_t codes[6];
  PlayerKeyCodes(2, codes);
  EXPECT_EQ(std::vector<uint8_t>(codes, codes + 6), (std::vector<uint8_t>{38, 40, 37, 39, 32, 13}));
  PlayerKeyCodes(3, codes);
  EXPECT_EQ(std::vector<uint8_t>(codes, codes + 6), (std::vector<uint8_t>{65, 0, 0, 191, 48, 106}));
  ResetSettings();
}

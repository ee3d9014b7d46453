// The key table and the stored bindings turned into the codes the game tests.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "settings/settings.h"

// A stored binding is an index into the table, so entries must not move. These anchor the
// ends, the arrow keys and Enter and Space of the default bindings, and the ten punctuation
// entries, which take the keys that carry those characters on a US keyboard (Grey * is the
// keypad's multiply key).
TEST(KeyTable, AnchorEntriesKeepTheirIndexNameAndKey) {
  const struct {
    int Index;
    const char* Name;
    int Code;
  } anchors[] = {
      {0, "Left", 37},      {1, "Right", 39},        {2, "Down", 40}, {3, "Up", 38},
      {4, "Enter", 13},     {5, "Space", 32},        {9, "TAB", 9},   {26, "KP_Del", 110},
      {29, "Grey *", 106},  {33, "Scrol Lock", 145}, {82, "=", 187},  {83, "\\", 220},
      {84, "BackSpace", 8}, {85, "[", 219},          {86, "]", 221},  {87, ";", 186},
      {88, "\"", 222},      {89, ",", 188},          {90, ".", 190},  {91, "/", 191}};
  for (const auto& a : anchors) {
    EXPECT_STREQ(KeyTable[a.Index].Name, a.Name) << a.Index;
    EXPECT_EQ(KeyTable[a.Index].Code, a.Code) << a.Index << " " << a.Name;
  }
}

// The numbered keys, the letters and the digits are runs in the table on consecutive codes.
TEST(KeyTable, RunsOfLikeKeysTakeConsecutiveCodes) {
  const struct {
    int First, Count;
    std::string (*NameOf)(int);  // name of the i-th key of the run
    int FirstCode;
  } runs[] = {{16, 10, [](int i) { return "KP_" + std::to_string(i); }, 96},
              {34, 12, [](int i) { return "F" + std::to_string(i + 1); }, 112},
              {46, 26, [](int i) { return std::string(1, char('A' + i)); }, 'A'},
              {72, 10, [](int i) { return std::string(1, char('0' + i)); }, '0'}};
  for (const auto& r : runs) {
    for (int i = 0; i < r.Count; ++i) {
      EXPECT_EQ(KeyTable[r.First + i].Name, r.NameOf(i)) << r.First + i;
      EXPECT_EQ(KeyTable[r.First + i].Code, r.FirstCode + i) << r.NameOf(i);
    }
  }
}

TEST(KeyTable, NoTwoEntriesShareANameOrAKey) {
  std::set<std::string> names;
  std::set<int> codes;
  for (const TKeyEntry& key : KeyTable) {
    EXPECT_TRUE(key.Name && *key.Name) << "every entry has a name";
    names.insert(key.Name);
    codes.insert(key.Code);
  }
  EXPECT_EQ(names.size(), size_t{KeyCount});
  EXPECT_EQ(codes.size(), size_t{KeyCount});
  EXPECT_EQ(codes.count(0), 0u) << "code 0 is never down";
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

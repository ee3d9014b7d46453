// The key table and the stored bindings turned into the codes the game tests.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "settings/Unit1.h"

// The whole table in index order. The ten punctuation entries take the keys that carry those
// characters on a US keyboard (Grey * is the keypad's multiply key).
TEST(KeyTable, EntriesPairNamesWithTheirKeys) {
  const struct {
    const char* Name;
    int Code;
  } table[KeyCount] = {{"Left", 37},      {"Right", 39},       {"Down", 40},    {"Up", 38},
                       {"Enter", 13},     {"Space", 32},       {"Shift", 16},   {"Alt", 18},
                       {"Control", 17},   {"TAB", 9},          {"Insert", 45},  {"Home", 36},
                       {"Page Up", 33},   {"Delete", 46},      {"End", 35},     {"Page Down", 34},
                       {"KP_0", 96},      {"KP_1", 97},        {"KP_2", 98},    {"KP_3", 99},
                       {"KP_4", 100},     {"KP_5", 101},       {"KP_6", 102},   {"KP_7", 103},
                       {"KP_8", 104},     {"KP_9", 105},       {"KP_Del", 110}, {"Grey +", 107},
                       {"Grey -", 109},   {"Grey *", 106},     {"Grey /", 111}, {"Num Lock", 144},
                       {"Caps Lock", 20}, {"Scrol Lock", 145}, {"F1", 112},     {"F2", 113},
                       {"F3", 114},       {"F4", 115},         {"F5", 116},     {"F6", 117},
                       {"F7", 118},       {"F8", 119},         {"F9", 120},     {"F10", 121},
                       {"F11", 122},      {"F12", 123},        {"A", 65},       {"B", 66},
                       {"C", 67},         {"D", 68},           {"E", 69},       {"F", 70},
                       {"G", 71},         {"H", 72},           {"I", 73},       {"J", 74},
                       {"K", 75},         {"L", 76},           {"M", 77},       {"N", 78},
                       {"O", 79},         {"P", 80},           {"Q", 81},       {"R", 82},
                       {"S", 83},         {"T", 84},           {"U", 85},       {"V", 86},
                       {"W", 87},         {"X", 88},           {"Y", 89},       {"Z", 90},
                       {"0", 48},         {"1", 49},           {"2", 50},       {"3", 51},
                       {"4", 52},         {"5", 53},           {"6", 54},       {"7", 55},
                       {"8", 56},         {"9", 57},           {"=", 187},      {"\\", 220},
                       {"BackSpace", 8},  {"[", 219},          {"]", 221},      {";", 186},
                       {"\"", 222},       {",", 188},          {".", 190},      {"/", 191}};
  for (int i = 0; i < KeyCount; ++i) {
    EXPECT_STREQ(KeyNames[i], table[i].Name) << i;
    EXPECT_EQ(KeyCodes[i], table[i].Code) << i << " " << table[i].Name;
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

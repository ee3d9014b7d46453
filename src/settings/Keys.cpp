// The key table: the names the dialog shows and the virtual-key codes the game tests.
#include "settings/settings.h"

// In stored-index order. The punctuation entries react to the keys they name (US layout codes).
const TKeyEntry KeyTable[KeyCount] = {
    {"Left", 37},      {"Right", 39},     {"Down", 40},      {"Up", 38},          {"Enter", 13},
    {"Space", 32},     {"Shift", 16},     {"Alt", 18},       {"Control", 17},     {"TAB", 9},
    {"Insert", 45},    {"Home", 36},      {"Page Up", 33},   {"Delete", 46},      {"End", 35},
    {"Page Down", 34}, {"KP_0", 96},      {"KP_1", 97},      {"KP_2", 98},        {"KP_3", 99},
    {"KP_4", 100},     {"KP_5", 101},     {"KP_6", 102},     {"KP_7", 103},       {"KP_8", 104},
    {"KP_9", 105},     {"KP_Del", 110},   {"Grey +", 107},   {"Grey -", 109},     {"Grey *", 106},
    {"Grey /", 111},   {"Num Lock", 144}, {"Caps Lock", 20}, {"Scrol Lock", 145}, {"F1", 112},
    {"F2", 113},       {"F3", 114},       {"F4", 115},       {"F5", 116},         {"F6", 117},
    {"F7", 118},       {"F8", 119},       {"F9", 120},       {"F10", 121},        {"F11", 122},
    {"F12", 123},      {"A", 65},         {"B", 66},         {"C", 67},           {"D", 68},
    {"E", 69},         {"F", 70},         {"G", 71},         {"H", 72},           {"I", 73},
    {"J", 74},         {"K", 75},         {"L", 76},         {"M", 77},           {"N", 78},
    {"O", 79},         {"P", 80},         {"Q", 81},         {"R", 82},           {"S", 83},
    {"T", 84},         {"U", 85},         {"V", 86},         {"W", 87},           {"X", 88},
    {"Y", 89},         {"Z", 90},         {"0", 48},         {"1", 49},           {"2", 50},
    {"3", 51},         {"4", 52},         {"5", 53},         {"6", 54},           {"7", 55},
    {"8", 56},         {"9", 57},         {"=", 187},        {"\\", 220},         {"BackSpace", 8},
    {"[", 219},        {"]", 221},        {";", 186},        {"\"", 222},         {",", 188},
    {".", 190},        {"/", 191}};

// Code 0 is never down, so a stored index past the table binds no key.
uint8_t KeyCodeOf(uint8_t index) { return index < KeyCount ? KeyTable[index].Code : 0; }

// A stored index past the table is shown as a key that does nothing.
std::string KeyNameOf(int index) {
  return index >= 0 && index < KeyCount ? KeyTable[index].Name : "(none)";
}

// Round setup hands these to the player in the stored order Up, Down, Left, Right, Bomb, Trigger.
void PlayerKeyCodes(int player, uint8_t codes[6]) {
  for (int i = 0; i < 6; ++i) codes[i] = KeyCodeOf(Settings.PlayerKeys[player][i]);
}

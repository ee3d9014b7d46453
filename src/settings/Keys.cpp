// The key table: the names the dialog shows and the virtual-key codes the game tests.
#include "settings/Unit1.h"

const char* const KeyNames[KeyCount] = {
    "Left",      "Right",      "Down",   "Up",     "Enter",     "Space",  "Shift",  "Alt",
    "Control",   "TAB",        "Insert", "Home",   "Page Up",   "Delete", "End",    "Page Down",
    "KP_0",      "KP_1",       "KP_2",   "KP_3",   "KP_4",      "KP_5",   "KP_6",   "KP_7",
    "KP_8",      "KP_9",       "KP_Del", "Grey +", "Grey -",    "Grey *", "Grey /", "Num Lock",
    "Caps Lock", "Scrol Lock", "F1",     "F2",     "F3",        "F4",     "F5",     "F6",
    "F7",        "F8",         "F9",     "F10",    "F11",       "F12",    "A",      "B",
    "C",         "D",          "E",      "F",      "G",         "H",      "I",      "J",
    "K",         "L",          "M",      "N",      "O",         "P",      "Q",      "R",
    "S",         "T",          "U",      "V",      "W",         "X",      "Y",      "Z",
    "0",         "1",          "2",      "3",      "4",         "5",      "6",      "7",
    "8",         "9",          "=",      "\\",     "BackSpace", "[",      "]",      ";",
    "\"",        ",",          ".",      "/"};

// The punctuation entries react to the keys they name (US layout codes).
const uint8_t KeyCodes[KeyCount] = {
    37,  39,  40,  38,  13,  32,  16,  18,  17,  9,   45,  36,  33,  46,  35,  34,  96,  97,  98,
    99,  100, 101, 102, 103, 104, 105, 110, 107, 109, 106, 111, 144, 20,  145, 112, 113, 114, 115,
    116, 117, 118, 119, 120, 121, 122, 123, 65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,
    76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  48,  49,  50,  51,
    52,  53,  54,  55,  56,  57,  187, 220, 8,   219, 221, 186, 222, 188, 190, 191};

// Code 0 is never down, so a stored index past the table binds no key.
uint8_t KeyCodeOf(uint8_t index) { return index < KeyCount ? KeyCodes[index] : 0; }

// A stored index past the table is shown as a key that does nothing.
std::string KeyNameOf(int index) {
  return index >= 0 && index < KeyCount ? KeyNames[index] : "(none)";
}

// Round setup hands these to the player in the stored order Up, Down, Left, Right, Bomb, Trigger.
void PlayerKeyCodes(int player, uint8_t codes[6]) {
  for (int i = 0; i < 6; ++i) codes[i] = KeyCodeOf(Settings.PlayerKeys[player][i]);
}

#include "platform/qt/KeyMap.h"

#include <iterator>

#include "platform/Keyboard.h"

namespace {
struct TKeyPair {
  int Key;     // Qt key, or X11 key code in the place table
  uint8_t Vk;  // virtual-key code
};

// Keys of the numeric keypad, with NumLock on (digits, point) and off (the movement keys
// of the same places), and its operators.
constexpr TKeyPair KeypadKeys[] = {
    {Qt::Key_0, 96},       {Qt::Key_1, 97},        {Qt::Key_2, 98},       {Qt::Key_3, 99},
    {Qt::Key_4, 100},      {Qt::Key_5, 101},       {Qt::Key_6, 102},      {Qt::Key_7, 103},
    {Qt::Key_8, 104},      {Qt::Key_9, 105},       {Qt::Key_Insert, 96},  {Qt::Key_End, 97},
    {Qt::Key_Down, 98},    {Qt::Key_PageDown, 99}, {Qt::Key_Left, 100},   {Qt::Key_Clear, 101},
    {Qt::Key_Right, 102},  {Qt::Key_Home, 103},    {Qt::Key_Up, 104},     {Qt::Key_PageUp, 105},
    {Qt::Key_Period, 110}, {Qt::Key_Comma, 110},   {Qt::Key_Delete, 110}, {Qt::Key_Asterisk, 106},
    {Qt::Key_Plus, 107},   {Qt::Key_Minus, 109},   {Qt::Key_Slash, 111},  {Qt::Key_Enter, 13},
    {Qt::Key_Return, 13},
};

// Keys of the main keyboard other than letters and digits (which are their own codes).
constexpr TKeyPair MainKeys[] = {
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},
    {Qt::Key_AltGr, 18},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
    {Qt::Key_Meta, 91},
    {Qt::Key_Super_L, 91},
    {Qt::Key_Super_R, 92},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    // shifted digits of a US keyboard: the digit key itself
    {Qt::Key_ParenRight, 48},
    {Qt::Key_Exclam, 49},
    {Qt::Key_At, 50},
    {Qt::Key_NumberSign, 51},
    {Qt::Key_Dollar, 52},
    {Qt::Key_Percent, 53},
    {Qt::Key_AsciiCircum, 54},
    {Qt::Key_Ampersand, 55},
    {Qt::Key_Asterisk, 56},
    {Qt::Key_ParenLeft, 57},
    // character keys, plain and shifted
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
};

// X11 key codes of the letter, digit and character keys by their place on the keyboard,
// for layouts (Cyrillic, for one) whose characters have no key of their own.
constexpr TKeyPair PlaceKeys[] = {
    {10, 49},  {11, 50},  {12, 51},  {13, 52},  {14, 53},  {15, 54},  {16, 55},  {17, 56},
    {18, 57},  {19, 48},  {20, 189}, {21, 187}, {24, 'Q'}, {25, 'W'}, {26, 'E'}, {27, 'R'},
    {28, 'T'}, {29, 'Y'}, {30, 'U'}, {31, 'I'}, {32, 'O'}, {33, 'P'}, {34, 219}, {35, 221},
    {38, 'A'}, {39, 'S'}, {40, 'D'}, {41, 'F'}, {42, 'G'}, {43, 'H'}, {44, 'J'}, {45, 'K'},
    {46, 'L'}, {47, 186}, {48, 222}, {49, 192}, {51, 220}, {52, 'Z'}, {53, 'X'}, {54, 'C'},
    {55, 'V'}, {56, 'B'}, {57, 'N'}, {58, 'M'}, {59, 188}, {60, 190}, {61, 191},
};

// The code paired with `key` in a table; 0 when it has none.
template <size_t N>
uint8_t Lookup(const TKeyPair (&table)[N], int key) {
  for (const TKeyPair& pair : table)
    if (pair.Key == key) return pair.Vk;
  return 0;
}

// Keys whose virtual-key code is the key's own character code.
uint8_t LetterOrDigit(int key) {
  bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
  bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
  return letter || digit ? static_cast<uint8_t>(key) : 0;
}

// Function keys F1..F12.
uint8_t FunctionKey(int key) {
  return key >= Qt::Key_F1 && key <= Qt::Key_F12 ? static_cast<uint8_t>(VK_F1 + key - Qt::Key_F1)
                                                 : 0;
}

// A character beyond ASCII that the layout put on a key of the main block.
bool NonLatinCharacter(int key) { return key > 0x7F && key < Qt::Key_Escape; }
}  // namespace

uint8_t VirtualKeyOf(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode) {
  if (modifiers & Qt::KeypadModifier) {
    if (uint8_t vk = Lookup(KeypadKeys, key)) return vk;
  }
  if (uint8_t vk = LetterOrDigit(key)) return vk;
  if (uint8_t vk = FunctionKey(key)) return vk;
  if (uint8_t vk = Lookup(MainKeys, key)) return vk;
  if (NonLatinCharacter(key)) return Lookup(PlaceKeys, static_cast<int>(nativeScanCode));
  return 0;
}

uint8_t VirtualKeyOf(const QKeyEvent& event) {
  return VirtualKeyOf(event.key(), event.modifiers(), event.nativeScanCode());
}

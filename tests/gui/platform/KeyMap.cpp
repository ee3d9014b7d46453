// Qt keys as virtual-key codes, and the keyboard state fed from key events.
#include "platform/qt/KeyMap.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>

#include "platform/Keyboard.h"
#include "platform/qt/KeyboardFeeder.h"

namespace {
// The modifier is what tells twin keys apart: Key_0 with Plain is the main row's 48, while Key_0
// with Keypad is 96.
constexpr Qt::KeyboardModifiers Plain = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;

// One key event and the code it must give. Name takes no part in the mapping and only labels a
// failure.
struct TKeyCase {
  const char* Name;
  int Key;
  Qt::KeyboardModifiers Modifiers;
  // Matters where the Qt key alone does not settle the result: key 0x0424 gives 65 with key code
  // 38, but 0 when the key code is 0.
  quint32 ScanCode;  // X11 key code
  // The expected virtual-key code, where 0 means that the key has none.
  int Vk;
};

// The code names a key, not the character it types, so several rows may share one. Both Shift keys
// give 16, and "=" and "+" on key code 21 both give 187. The same character can also give
// different codes: an asterisk is 56 as Shift+8 but 106 on the keypad.
const TKeyCase KeyCases[] = {
    {"A", Qt::Key_A, Plain, 38, 65},
    {"Z", Qt::Key_Z, Qt::ShiftModifier, 52, 90},
    {"main 0", Qt::Key_0, Plain, 19, 48},
    {"main 9", Qt::Key_9, Plain, 18, 57},
    {"F1", Qt::Key_F1, Plain, 67, 112},
    {"F12", Qt::Key_F12, Plain, 96, 123},
    {"Left", Qt::Key_Left, Plain, 113, 37},
    {"Up", Qt::Key_Up, Plain, 111, 38},
    {"Right", Qt::Key_Right, Plain, 114, 39},
    {"Down", Qt::Key_Down, Plain, 116, 40},
    {"Return", Qt::Key_Return, Plain, 36, 13},
    {"keypad Enter", Qt::Key_Enter, Keypad, 104, 13},
    {"Space", Qt::Key_Space, Plain, 65, 32},
    {"Tab", Qt::Key_Tab, Plain, 23, 9},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 23, 9},
    {"Backspace", Qt::Key_Backspace, Plain, 22, 8},
    {"Insert", Qt::Key_Insert, Plain, 118, 45},
    {"Delete", Qt::Key_Delete, Plain, 119, 46},
    {"Home", Qt::Key_Home, Plain, 110, 36},
    {"End", Qt::Key_End, Plain, 115, 35},
    {"Page Up", Qt::Key_PageUp, Plain, 112, 33},
    {"Page Down", Qt::Key_PageDown, Plain, 117, 34},
    {"Num Lock", Qt::Key_NumLock, Plain, 77, 144},
    {"Num Lock on the keypad", Qt::Key_NumLock, Keypad, 77, 144},
    {"Caps Lock", Qt::Key_CapsLock, Plain, 66, 20},
    {"Scroll Lock", Qt::Key_ScrollLock, Plain, 78, 145},
    {"left Shift", Qt::Key_Shift, Plain, 50, 16},
    {"right Shift", Qt::Key_Shift, Qt::ShiftModifier, 62, 16},
    {"left Control", Qt::Key_Control, Plain, 37, 17},
    {"right Control", Qt::Key_Control, Qt::ControlModifier, 105, 17},
    {"left Alt", Qt::Key_Alt, Plain, 64, 18},
    {"right Alt", Qt::Key_Alt, Qt::AltModifier, 108, 18},
    {"AltGr", Qt::Key_AltGr, Plain, 108, 18},
    {"Meta", Qt::Key_Meta, Plain, 133, 91},
    // keypad, NumLock on
    {"KP_0", Qt::Key_0, Keypad, 90, 96},
    {"KP_5", Qt::Key_5, Keypad, 84, 101},
    {"KP_9", Qt::Key_9, Keypad, 81, 105},
    {"KP point", Qt::Key_Period, Keypad, 91, 110},
    {"KP comma (other locales)", Qt::Key_Comma, Keypad, 91, 110},
    // keypad, NumLock off: the same places
    {"KP_0 as Insert", Qt::Key_Insert, Keypad, 90, 96},
    {"KP_1 as End", Qt::Key_End, Keypad, 87, 97},
    {"KP_2 as Down", Qt::Key_Down, Keypad, 88, 98},
    {"KP_3 as Page Down", Qt::Key_PageDown, Keypad, 89, 99},
    {"KP_4 as Left", Qt::Key_Left, Keypad, 83, 100},
    {"KP_5 as Clear", Qt::Key_Clear, Keypad, 84, 101},
    {"KP_6 as Right", Qt::Key_Right, Keypad, 85, 102},
    {"KP_7 as Home", Qt::Key_Home, Keypad, 79, 103},
    {"KP_8 as Up", Qt::Key_Up, Keypad, 80, 104},
    {"KP_9 as Page Up", Qt::Key_PageUp, Keypad, 81, 105},
    {"KP point as Delete", Qt::Key_Delete, Keypad, 91, 110},
    {"Grey *", Qt::Key_Asterisk, Keypad, 63, 106},
    {"Grey +", Qt::Key_Plus, Keypad, 86, 107},
    {"Grey -", Qt::Key_Minus, Keypad, 82, 109},
    {"Grey /", Qt::Key_Slash, Keypad, 106, 111},
    // character keys of the main keyboard, plain and shifted
    {"=", Qt::Key_Equal, Plain, 21, 187},
    {"+", Qt::Key_Plus, Qt::ShiftModifier, 21, 187},
    {"backslash", Qt::Key_Backslash, Plain, 51, 220},
    {"|", Qt::Key_Bar, Qt::ShiftModifier, 51, 220},
    {"[", Qt::Key_BracketLeft, Plain, 34, 219},
    {"{", Qt::Key_BraceLeft, Qt::ShiftModifier, 34, 219},
    {"]", Qt::Key_BracketRight, Plain, 35, 221},
    {"}", Qt::Key_BraceRight, Qt::ShiftModifier, 35, 221},
    {";", Qt::Key_Semicolon, Plain, 47, 186},
    {":", Qt::Key_Colon, Qt::ShiftModifier, 47, 186},
    {"quote", Qt::Key_Apostrophe, Plain, 48, 222},
    {"double quote", Qt::Key_QuoteDbl, Qt::ShiftModifier, 48, 222},
    {",", Qt::Key_Comma, Plain, 59, 188},
    {"<", Qt::Key_Less, Qt::ShiftModifier, 59, 188},
    {".", Qt::Key_Period, Plain, 60, 190},
    {">", Qt::Key_Greater, Qt::ShiftModifier, 60, 190},
    {"/", Qt::Key_Slash, Plain, 61, 191},
    {"?", Qt::Key_Question, Qt::ShiftModifier, 61, 191},
    {"-", Qt::Key_Minus, Plain, 20, 189},
    {"_", Qt::Key_Underscore, Qt::ShiftModifier, 20, 189},
    {"`", Qt::Key_QuoteLeft, Plain, 49, 192},
    {"~", Qt::Key_AsciiTilde, Qt::ShiftModifier, 49, 192},
    {"main * (Shift+8)", Qt::Key_Asterisk, Qt::ShiftModifier, 17, 56},
    {"! (Shift+1)", Qt::Key_Exclam, Qt::ShiftModifier, 10, 49},
    // a Cyrillic layout: the key's place decides
    {"Cyrillic ef on A", 0x0424, Plain, 38, 65},
    {"Cyrillic zhe on ;", 0x0416, Plain, 47, 186},
    {"Cyrillic without a place", 0x0424, Plain, 0, 0},
    // keys the game does not know
    {"volume", Qt::Key_VolumeUp, Plain, 123, 0},
    {"unknown", Qt::Key_unknown, Plain, 0, 0},
};

TEST(VirtualKeyOf, MapsEveryKeyOfTheTable) {
  for (const TKeyCase& c : KeyCases) {
    // The two zeros after the scan code are the native virtual key and native modifiers, so the
    // mapping has only the Qt key, the modifiers and the scan code to work from.
    QKeyEvent event(QEvent::KeyPress, c.Key, c.Modifiers, c.ScanCode, 0, 0);
    // EXPECT rather than ASSERT lets the loop go on, so one run reports every row that fails.
    EXPECT_EQ(VirtualKeyOf(event), c.Vk) << c.Name;
  }
}

// A watched object whose key and focus events go through a feeder.
class FeederTest : public ::testing::Test {
 protected:
  // An event filter sees each event before the watched object does, so a plain QObject is enough
  // here and no window is needed.
  void SetUp() override { watched_.installEventFilter(&feeder_); }
  void Send(QEvent::Type type, int key, bool repeat = false, Qt::KeyboardModifiers m = Plain) {
    // This constructor sets no native codes, so the scan code is 0 and the key must be recognised
    // from its Qt key and modifiers alone.
    QKeyEvent event(type, key, m, QString(), repeat);
    // sendEvent delivers before it returns and does not take ownership. The event can therefore
    // live on the stack, and a test can check the keyboard on its next line.
    QCoreApplication::sendEvent(&watched_, &event);
  }

  // The order of these members counts: the feeder is built from the keyboard, so the keyboard
  // comes first and, as destruction runs backwards, outlives it.
  TKeyboard keyboard_;
  TKeyboardFeeder feeder_{keyboard_};
  QObject watched_;
};

TEST_F(FeederTest, PressAndReleaseFollowTheKeyIgnoringAutoRepeat) {
  Send(QEvent::KeyPress, Qt::Key_A);
  // The keypad's digits start at 96, so its 4 is 96 + 4 = 100. Without the modifier it would be
  // the main row's 4, and the checks for 100 would fail.
  Send(QEvent::KeyPress, Qt::Key_4, false, Keypad);
  EXPECT_TRUE(keyboard_.LiveDown(65));
  EXPECT_TRUE(keyboard_.LiveDown(100));
  Send(QEvent::KeyRelease, Qt::Key_A, true);  // the auto-repeat's release: still held
  // A repeated press must not disturb the held state either.
  Send(QEvent::KeyPress, Qt::Key_A, true);
  EXPECT_TRUE(keyboard_.LiveDown(65));
  Send(QEvent::KeyRelease, Qt::Key_A);
  EXPECT_FALSE(keyboard_.LiveDown(65));
  // Releasing A clears only its own entry, so the keypad's 4, never released, is still down.
  EXPECT_TRUE(keyboard_.LiveDown(100));
}

// No KeyRelease is sent here: a window that has lost focus may never receive one, and without this
// rule the key would stay held.
TEST_F(FeederTest, LosingFocusOrActivationReleasesEveryKey) {
  for (QEvent::Type lost :
       {QEvent::FocusOut, QEvent::WindowDeactivate, QEvent::ApplicationDeactivate}) {
    // Both keys are pressed anew in each round, because the round before should have released them
    // and the keyboard is shared by all three.
    Send(QEvent::KeyPress, Qt::Key_Left);
    Send(QEvent::KeyPress, Qt::Key_Space);
    // A bare QEvent carries little beyond its type, so the type alone must be enough for the
    // feeder to act.
    QEvent event(lost);
    QCoreApplication::sendEvent(&watched_, &event);
    // 37 is Left and 32 is Space. Checking two keys shows that more than the latest press is
    // released.
    EXPECT_FALSE(keyboard_.LiveDown(37));
    EXPECT_FALSE(keyboard_.LiveDown(32));
  }
}
}  // namespace

#pragma once
#include <array>
#include <cstdint>

// Keyboard state by Windows virtual-key code. The window feeds the live state; the frame tick
// takes a snapshot with Refresh, and the rules read only the snapshot. Gamepads hold keys on a
// layer of their own, so a key let go on the keyboard stays down while a pad still holds it.
class TKeyboard {
 public:
  void Press(uint8_t vk);           // a key went down (auto-repeat is filtered by the caller)
  void Release(uint8_t vk);         // a key went up
  void ReleaseAll();                // focus lost: nothing stays held
  void Hold(uint8_t vk);            // a pad holds the key (one more holder)
  void Unhold(uint8_t vk);          // a pad lets the key go (one holder less)
  void Refresh();                   // snapshot := live state
  bool Down(uint8_t vk) const;      // held in the last snapshot; code 0 is never down
  bool LiveDown(uint8_t vk) const;  // held right now, on the keyboard or by a pad
 private:
  std::array<bool, 256> live_{};
  std::array<uint8_t, 256> holders_{};  // pads holding each key
  std::array<bool, 256> snapshot_{};
};

extern TKeyboard Keyboard;  // the one keyboard of this machine

// Virtual-key codes the game names.
enum : uint8_t {
  VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
  VK_CAPITAL = 20, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
  VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46,
  VK_NUMPAD0 = 96, VK_MULTIPLY = 106, VK_ADD = 107, VK_SUBTRACT = 109, VK_DECIMAL = 110,
  VK_DIVIDE = 111, VK_F1 = 112, VK_NUMLOCK = 144, VK_SCROLL = 145, VK_OEM_1 = 186,
  VK_OEM_PLUS = 187, VK_OEM_COMMA = 188, VK_OEM_PERIOD = 190, VK_OEM_2 = 191, VK_OEM_4 = 219,
  VK_OEM_5 = 220, VK_OEM_6 = 221, VK_OEM_7 = 222
};

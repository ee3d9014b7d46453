#pragma once
// Gamepads that play: each pad drives one player slot by holding that slot's keys in the
// keyboard state, so the player step and the key bytes a client sends stay as they are.
#include <cstdint>
#include <vector>

#include "platform/Gamepad.h"
#include "platform/Keyboard.h"

// How far the stick must lean before it counts as a direction (of 32767).
inline constexpr int PadDeadZone = 12000;

// Whether a pad may drive `slot`: an enabled slot whose keys this machine reads (on a client
// the slots marked remote, elsewhere the others). Computer-driven slots, when there are
// any, are to be left out here too.
bool PadMayDrive(int slot);

class TGamepads {
 public:
  explicit TGamepads(TKeyboard& keyboard) : keyboard_(keyboard) {}
  ~TGamepads();
  TGamepads(const TGamepads&) = delete;
  TGamepads& operator=(const TGamepads&) = delete;

  // Takes every waiting event, then holds the keys that the pads ask for now; true when a
  // pad took or left a slot (StatusText then says so).
  bool Poll(IPadSource& source);
  // The slot that the pad drives; -1 when it drives none or is not connected.
  int SlotOf(int32_t pad) const;
  // Whether any pad is connected.
  bool AnyConnected() const { return !pads_.empty(); }

 private:
  struct TPad {
    int32_t Id;
    int Slot = -1;                   // player slot driven; -1 not taken yet
    uint8_t Buttons = 0;             // key-byte bits asked for by the buttons
    int16_t StickX = 0, StickY = 0;  // left stick
    uint8_t Holding[6] = {};         // key held for each key-byte bit; 0 none
  };
  bool Take(const TPadEvent& event);
  bool Press(TPad& pad, TPadControl control, bool down);
  void TakeSlot(TPad& pad);
  void Hold(TPad& pad);
  void Let(TPad& pad);
  TPad* Find(int32_t id);

  TKeyboard& keyboard_;
  std::vector<TPad> pads_;  // connected pads, in the order they came
};

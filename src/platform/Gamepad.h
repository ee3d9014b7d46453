#pragma once
// Gamepads as the game sees them: a stream of events from whatever reads the devices.
#include <cstdint>

// The controls of a pad that the game reads.
enum class TPadControl : uint8_t {
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,  // the d-pad
  A,
  B,
  Start,  // A is the south button, B the east one
  StickX,
  StickY  // the left stick, -32768 (left, up) .. 32767
};

// One thing that happened to a pad.
struct TPadEvent {
  enum TKind : uint8_t { Added, Removed, Control } Kind;
  int32_t Pad;          // the pad's id, unique while it stays connected
  TPadControl Which{};  // Control: the button or stick axis
  int16_t Value = 0;    // Control: 1 pressed, 0 released, or the axis position
};

// Where pad events come from: the devices, or a script in the tests.
class IPadSource {
 public:
  virtual ~IPadSource() = default;
  // The next event that is waiting; false when none is.
  virtual bool Poll(TPadEvent& event) = 0;
};

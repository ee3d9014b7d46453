#pragma once
// Gamepads over SDL's game-controller part, SDL being loaded when the pads are made; only its
// joystick and game-controller subsystems are started, and SDL installs no signal handlers.
#include <map>

#include "platform/Gamepad.h"

struct _SDL_GameController;

class TSdlGamepads : public IPadSource {
 public:
  TSdlGamepads();
  ~TSdlGamepads() override;
  TSdlGamepads(const TSdlGamepads&) = delete;
  TSdlGamepads& operator=(const TSdlGamepads&) = delete;

  // Whether SDL's pad subsystems started (without them no pad ever comes).
  bool Started() const { return started_; }
  // Pumps SDL's events on the calling (main) thread and hands on the next pad event.
  bool Poll(TPadEvent& event) override;

 private:
  std::map<int32_t, _SDL_GameController*> open_;  // open pads by instance id
  bool started_ = false;
};

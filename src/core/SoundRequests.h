#pragma once
// Sounds the rules ask for: played here while sound is on, and always passed on to the
// clients with the next frame message.
#include <cstdint>
#include <string>

extern bool SoundOn;             // the "Sound" item: requested sounds are played on this machine
extern uint16_t SoundRequests;   // one bit per sound slot, requested since the last frame message

// Plays a named sound while Sound is on, and always marks it for the next frame message.
void PlaySound(const std::string& name, bool wait);

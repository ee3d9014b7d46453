/*
 * Marks named sounds as bits and plays them here while sound is on.
 */
#include "core/SoundRequests.h"

#include "platform/Platform.h"

bool SoundOn = false;
uint16_t SoundRequests = 0;

void PlaySound(const std::string& name, bool /*wait: plays never block*/) {
  int index = SoundIndex(name);
  // A negative index must not reach the shift.
  if (index < 0) return;
  SoundRequests |= static_cast<uint16_t>(1u << index);
  if (SoundOn) Platform.Sound->Play(index);
}

/*
 * Marks a named sound in the frame header's bits, even while local sound is off.
 */
#include "platform/Platform.h"
#include "shell/Main.h"

void PlaySound(const std::string& name, bool /*wait: plays never block*/) {
  int index = SoundIndex(name);
  if (index < 0) return;
  FrameBuffer.Head.SoundBits |= static_cast<uint16_t>(1u << index);
  if (Menu.Sound1) Platform.Sound->Play(index);
}

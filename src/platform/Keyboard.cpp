/*
 * Keeps keyboard keys as flags and pad holds as counts, and merges both into the snapshot that
 * Down reads.
 */
#include "platform/Keyboard.h"

TKeyboard Keyboard;

void TKeyboard::Press(uint8_t vk) { live_[vk] = true; }
void TKeyboard::Release(uint8_t vk) { live_[vk] = false; }
void TKeyboard::ReleaseAll() { live_.fill(false); }
void TKeyboard::Hold(uint8_t vk) { ++holders_[vk]; }
void TKeyboard::Unhold(uint8_t vk) {
  // An unmatched call stops at 0; wrapping to 255 would leave the key held.
  if (holders_[vk] > 0) --holders_[vk];
}
void TKeyboard::Refresh() {
  for (int vk = 0; vk < 256; ++vk) snapshot_[vk] = live_[vk] || holders_[vk] > 0;
}
bool TKeyboard::Down(uint8_t vk) const { return vk != 0 && snapshot_[vk]; }
bool TKeyboard::LiveDown(uint8_t vk) const { return vk != 0 && (live_[vk] || holders_[vk] > 0); }

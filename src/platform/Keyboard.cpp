#include "platform/Keyboard.h"

TKeyboard Keyboard;

void TKeyboard::Press(uint8_t vk) { live_[vk] = true; }
void TKeyboard::Release(uint8_t vk) { live_[vk] = false; }
void TKeyboard::ReleaseAll() { live_.fill(false); }
void TKeyboard::Refresh() { snapshot_ = live_; }
bool TKeyboard::Down(uint8_t vk) const { return vk != 0 && snapshot_[vk]; }
bool TKeyboard::LiveDown(uint8_t vk) const { return vk != 0 && live_[vk]; }

// Any 752 bytes as the settings record, then a round set up and 200 frames ticked with the keys
// that the bytes after the record hold.
#include <cstring>

#include "FuzzGame.h"
#include "platform/Keyboard.h"
#include "platform/Random.h"

namespace {
// Holds the keys of each player that the bits of its byte of `keys` name (Up .. Trigger).
void HoldKeys(const uint8_t* keys, size_t count, size_t at) {
  Keyboard.ReleaseAll();
  for (int p = 0; p < 4 && count > 0; ++p) {
    uint8_t codes[6];
    PlayerKeyCodes(p, codes);
    const uint8_t bits = keys[(at + p) % count];
    for (int k = 0; k < 6; ++k)
      if (bits & (1 << k)) Keyboard.Press(codes[k]);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < sizeof(TGameSettings)) return 0;
  TFuzzGame game;
  std::memcpy(&Settings, data, sizeof Settings);
  ApplyLoadedSettings();
  NetRole = TNetRole::Server;
  NetCadence = 1;
  RandSeed = static_cast<uint32_t>(size);
  StartMatch();
  WindowKeyPress(VK_RETURN);
  const uint8_t* keys = data + sizeof Settings;
  for (int frame = 0; frame < 200; ++frame) {
    if (frame % 8 == 0) HoldKeys(keys, size - sizeof Settings, static_cast<size_t>(frame / 8 * 4));
    if (Waiting) WindowKeyPress(VK_RETURN);
    FrameTick();
  }
  return 0;
}

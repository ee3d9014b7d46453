// The frame message and the key message, byte for byte as they go on the wire.
#include <cstring>

#include "arena/arena.h"
#include "core/Sizes.h"
#include "core/SoundRequests.h"
#include "net/net.h"
#include "platform/Platform.h"
#include "players/players.h"
#include "settings/settings.h"

namespace {
// Header (kind, payload size), payload, then four zero bytes.
std::vector<uint8_t> GameMessage(const void* payload, int32_t size) {
  // The size field counts the payload alone: 3 payload bytes make a 15-byte message that announces
  // 3.
  std::vector<uint8_t> m(static_cast<size_t>(size) + 12, 0);
  uint32_t kind = KindGame;
  std::memcpy(m.data(), &kind, 4);
  std::memcpy(m.data() + 4, &size, 4);
  if (size > 0) std::memcpy(m.data() + 8, payload, static_cast<size_t>(size));
  return m;
}
}  // namespace

uint8_t ClientKeys[PlayerSlots] = {};

uint8_t PowerBitsOf(int slot) {
  const TPlayer& p = Players[slot];
  if (!p.Alive) return 0;
  // The order fixes the wire bits, GodTime at bit 0 up to FreezeTime at bit 6; PowerLetters relies
  // on it.
  const int32_t timers[7] = {p.GodTime,       p.BombLiveTime, p.NoClipTime, p.BombClipTime,
                             p.MultiBombTime, p.TriggerTime,  p.FreezeTime};
  uint8_t bits = 0;
  for (int i = 0; i < 7; ++i)
    if (timers[i] != 0) bits |= static_cast<uint8_t>(1 << i);
  return bits;
}

std::string PowerLetters(uint8_t powerBits) {
  // Starts at bit 1, as bit 0 has no letter: bits 2 and 5 set (36) give "WT".
  static const char letters[] = {'\xE1', 'W', 'B', '\xCF', 'T', 'F'};
  std::string s;
  for (int bit = 1; bit <= 6; ++bit)
    if (powerBits & (1 << bit)) s += letters[bit - 1];
  return s;
}

void FillFrameHead() {
  FrameBuffer.Head.SoundBits = SoundRequests;
  FrameBuffer.Head.Variant = static_cast<uint8_t>(Arena.Variant);
  for (int i = 0; i < PlayerSlots; ++i) {
    TPlayerView& v = FrameBuffer.Head.PlayerView[i];
    v.PowerBits = PowerBitsOf(i);
    v.X = static_cast<int16_t>(PixelX(Players[i]));
    v.Y = static_cast<int16_t>(PixelY(Players[i]));
  }
}

std::vector<uint8_t> BuildFrameMessage() {
  FillFrameHead();
  // Only the records in use follow the 23-byte head: 100 draws make a payload of 623 bytes.
  return GameMessage(&FrameBuffer, static_cast<int32_t>(sizeof(TFrameHead) + 6 * DrawCount));
}

void SendFrame() {
  Session->SendToAll(BuildFrameMessage());
  // Cleared only once the message is built, since FillFrameHead reads the requests; otherwise the
  // sounds would be lost, or repeated in the next frame.
  FrameBuffer.Head.SoundBits = SoundRequests = 0;
}

uint8_t RemoteMask() {
  uint8_t mask = 0;
  for (int i = 0; i < PlayerSlots; ++i)
    if (Settings.PlayerRemote[i]) mask |= static_cast<uint8_t>(1 << i);
  return mask;
}

std::vector<uint8_t> BuildInputMessage(int k) {
  std::vector<uint8_t> m = GameMessage(ClientKeys, k);
  // The mask takes the first of the four trailing bytes, so it lies outside the announced size k.
  // GameMessage copies k bytes from ClientKeys, so k must not exceed PlayerSlots.
  m[MessageHeaderBytes + static_cast<size_t>(k)] = RemoteMask();
  return m;
}

void SendInput(int k) { Session->SendToAll(BuildInputMessage(k)); }

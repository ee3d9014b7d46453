// The host's arena size, told to the members so that their windows show the arena whole.
#include <cstring>

#include "arena/arena.h"
#include "net/net.h"

// Packs the arena's width and height into one message for the other members; on arrival it checks
// both, stores them in HostArena and calls OnHostArena only when the size changed.
TArenaSize HostArena;
std::function<void()> OnHostArena;

namespace {
constexpr int32_t ArenaPayloadBytes = 2;  // width, height
}  // namespace

std::vector<uint8_t> BuildArenaMessage(int width, int height) {
  std::vector<uint8_t> m(MessageHeaderBytes + ArenaPayloadBytes + 4, 0);
  const uint32_t kind = KindArena;
  std::memcpy(m.data(), &kind, 4);
  std::memcpy(m.data() + 4, &ArenaPayloadBytes, 4);
  m[MessageHeaderBytes] = static_cast<uint8_t>(width);
  m[MessageHeaderBytes + 1] = static_cast<uint8_t>(height);
  return m;
}

void SendArenaSize(int width, int height) { Session->SendToAll(BuildArenaMessage(width, height)); }

void TakeArenaMessage(const uint8_t* payload, int32_t size, size_t delivered) {
  // The announced size and the bytes delivered must both cover the two read below.
  if (size < ArenaPayloadBytes || delivered < static_cast<size_t>(ArenaPayloadBytes)) return;
  const int w = payload[0], h = payload[1];
  if (w < 1 || w > MaxArena || h < 1 || h > MaxArena) return;
  if (HostArena.Width == w && HostArena.Height == h) return;
  // Stored before the call, so the callback already finds the new size.
  HostArena = {w, h};
  if (OnHostArena) OnHostArena();
}

// The message handler: key bytes on the server, frames everywhere else.
#include <bit>
#include <cstring>
#include <map>

#include "net/net.h"
#include "players/players.h"
#include "settings/Unit1.h"
#include "shell/Main.h"

static_assert(std::endian::native == std::endian::little, "the wire is little-endian");

namespace {
// A value of the wire at `at`.
template <class T>
T WireValue(const uint8_t* at) {
  T v;
  std::memcpy(&v, at, sizeof v);
  return v;
}
}  // namespace

void DXPlay1Message(const TSessionPlayer& from, const uint8_t* data, size_t size) {
  if (size < MessageHeaderBytes) return;
  const uint32_t kind = WireValue<uint32_t>(data);
  const int32_t payload = WireValue<int32_t>(data + 4);
  const size_t delivered = size - MessageHeaderBytes;
  const uint8_t* body = data + MessageHeaderBytes;
  if (kind == KindChat) return ShowChatLine(from.Name, ChatText(body, payload, delivered));
  if (kind != KindGame) return;
  if (payload > 0 && static_cast<size_t>(payload) > delivered) return;
  if (Menu.IsServer1) {
    // The first spare byte after the key bytes names the sender's slots, when it came along.
    size_t at = payload > 0 ? static_cast<size_t>(payload) : 0;
    uint8_t mask = delivered > at ? body[at] : 0;
    RememberMemberSlots(from.Id, payload, mask);
    return TakeRemoteKeys(body, payload, mask, from.Id);
  }
  // The server never sends a game message shorter than the frame head: shorter ones are the
  // other clients' key messages, or garbage. Longer than the frame buffer is garbage too.
  if (payload < static_cast<int32_t>(sizeof(TFrameHead))) return;
  if (static_cast<size_t>(payload) > sizeof FrameBuffer) return;
  ReplayFrame(body, payload);
}

void TakeRemoteKeys(const uint8_t* keys, int32_t size, uint8_t mask, uint32_t from) {
  if (size < 0 || size > 4) return;
  if (mask == 0) {
    std::memcpy(RemoteKeys, keys, static_cast<size_t>(size));
    return;
  }
  if (mask > 15 || std::popcount(mask) != size) return;  // not a key message of ours
  int next = 0;
  for (int slot = 0; slot < 4; ++slot) {
    if (!(mask & (1 << slot))) continue;
    uint8_t key = keys[next++];
    if (!Settings.PlayerRemote[slot]) continue;
    uint32_t& owner = RemoteOwners[RemoteRank(slot)];
    if (owner == 0) owner = from;
    if (owner == from) RemoteKeys[RemoteRank(slot)] = key;
  }
}

void ReleaseRemoteSlots(uint32_t member) {
  for (uint32_t& owner : RemoteOwners)
    if (owner == member) owner = 0;
}

namespace {
std::map<uint32_t, uint8_t> MemberSlots;  // remote slots each member's keys were for
}  // namespace

// A mask names the member's slots; without one its bytes went to the first remote slots.
void RememberMemberSlots(uint32_t id, int32_t size, uint8_t mask) {
  if (size < 0 || size > 4 || mask > 15) return;
  uint8_t slots = mask;
  if (mask == 0)
    for (int slot = 0; slot < 4; ++slot)
      if (Settings.PlayerRemote[slot] && RemoteRank(slot) < size) slots |= 1 << slot;
  for (int slot = 0; slot < 4; ++slot)
    if (!Settings.PlayerRemote[slot]) slots &= ~(1 << slot);
  if (slots != 0) MemberSlots[id] |= slots;
}

uint8_t ForgetMemberSlots(uint32_t id) {
  auto it = MemberSlots.find(id);
  if (it == MemberSlots.end()) return 0;
  uint8_t slots = it->second;
  MemberSlots.erase(it);
  return slots;
}

void ForgetAllMemberSlots() { MemberSlots.clear(); }

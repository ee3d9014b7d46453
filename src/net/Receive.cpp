// The message handler: key bytes on the server, frames everywhere else.
#include <bit>
#include <cstring>

#include "core/Role.h"
#include "core/Sizes.h"
#include "net/Slots.h"
#include "net/net.h"
#include "players/players.h"
#include "settings/Extras.h"
#include "settings/settings.h"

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

uint8_t RemoteKeys[PlayerSlots] = {};
TRemoteOwner RemoteOwners[PlayerSlots] = {};

void ReceiveMessage(const TSessionPlayer& from, const uint8_t* data, size_t size) {
  if (size < MessageHeaderBytes) return;
  const uint32_t kind = WireValue<uint32_t>(data);
  const int32_t payload = WireValue<int32_t>(data + 4);
  const size_t delivered = size - MessageHeaderBytes;
  const uint8_t* body = data + MessageHeaderBytes;
  if (kind == KindChat) return ShowChatLine(from.Name, ChatText(body, payload, delivered));
  if (kind == KindArena && !IsServer()) return TakeArenaMessage(body, payload, delivered);
  // Slots come while the join is still under way, before this machine takes a role.
  if (kind == KindSlots && !IsServer()) return TakeSlotsMessage(body, payload, delivered);
  if (kind == KindSlotRequest) {
    if (TakeSlotRequest(from.Id, body, payload, delivered) && OnWatcher) OnWatcher(from);
    return;
  }
  if (kind != KindGame) return;
  if (payload > 0 && static_cast<size_t>(payload) > delivered) return;
  if (IsServer()) {
    if (IsWatching(from.Id)) return;  // a watcher steers no slot, whatever it sends
    // The first spare byte after the key bytes names the sender's slots, when it came along.
    size_t at = payload > 0 ? static_cast<size_t>(payload) : 0;
    uint8_t mask = delivered > at ? body[at] : 0;
    return TakeRemoteKeys(body, payload, mask, from.Id);
  }
  // Only the session's host draws: a game message of anyone else is a key message, or a lie.
  if (from.Id != HostMemberId) return;
  // The server never sends a game message shorter than the frame head: shorter ones are the
  // other clients' key messages, or garbage. Longer than the frame buffer is garbage too.
  if (payload < static_cast<int32_t>(sizeof(TFrameHead))) return;
  if (static_cast<size_t>(payload) > sizeof FrameBuffer) return;
  Playout.Enabled = Extras.PlayoutBuffer;
  Playout.Push(body, static_cast<size_t>(payload), PlayoutClock());
  ShowDueFrames(0);
}

void TakeRemoteKeys(const uint8_t* keys, int32_t size, uint8_t mask, uint32_t from) {
  if (size < 0 || size > 4) return;
  if (mask == 0) {
    for (int rank = 0; rank < size; ++rank) {  // steered by it, though nobody's claim
      TRemoteOwner& owner = RemoteOwners[rank];
      if (owner.Claimed && owner.Member != from) continue;  // another member's slot
      owner.Member = from;
      RemoteKeys[rank] = keys[rank];
    }
    return;
  }
  if (mask > 15 || std::popcount(mask) != size) return;  // not a key message of ours
  int next = 0;
  for (int slot = 0; slot < PlayerSlots; ++slot) {
    if (!(mask & (1 << slot))) continue;
    uint8_t key = keys[next++];
    if (!Settings.PlayerRemote[slot]) continue;
    TRemoteOwner& owner = RemoteOwners[RemoteRank(slot)];
    if (!owner.Claimed) owner = {from, true};
    if (owner.Member == from) RemoteKeys[RemoteRank(slot)] = key;
  }
}

uint8_t ReleaseRemoteSlots(uint32_t member) {
  uint8_t slots = 0;
  for (int slot = 0; slot < PlayerSlots; ++slot) {
    if (!Settings.PlayerRemote[slot]) continue;
    TRemoteOwner& owner = RemoteOwners[RemoteRank(slot)];
    if (owner.Member != member) continue;
    slots |= static_cast<uint8_t>(1 << slot);
    owner = {};
  }
  return slots;
}

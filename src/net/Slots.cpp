// The slot messages of a dedicated server and a client playing what it was given.
#include "net/Slots.h"

#include <algorithm>
#include <cstring>

#include "core/Sizes.h"
#include "net/net.h"
#include "platform/Platform.h"
#include "settings/settings.h"

TGivenSlots GivenSlots;
int SlotsWanted = SlotsOfOwnPlayers;
std::function<void(const TSessionPlayer&)> OnWatcher;

namespace {
constexpr size_t GrantBytes = 5;  // identifier and mask

// Header (kind, payload size) and payload.
std::vector<uint8_t> OwnMessage(uint32_t kind, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> m(MessageHeaderBytes + payload.size());
  const int32_t size = static_cast<int32_t>(payload.size());
  std::memcpy(m.data(), &kind, 4);
  std::memcpy(m.data() + 4, &size, 4);
  if (!payload.empty()) std::memcpy(m.data() + MessageHeaderBytes, payload.data(), payload.size());
  return m;
}

// Whether `size` bytes of payload were claimed and delivered.
bool Whole(int32_t size, size_t delivered) {
  // Bytes delivered beyond the claimed size are accepted; a zero or negative claim is not.
  return size > 0 && static_cast<size_t>(size) <= delivered;
}

// The key byte of one enabled player of this machine's settings.
uint8_t LocalKeyByte(int player) {
  uint8_t codes[6];
  PlayerKeyCodes(player, codes);
  uint8_t bits = 0;
  for (int k = 0; k < 6; ++k)
    if (Keyboard.Down(codes[k])) bits |= static_cast<uint8_t>(1 << k);
  return bits;
}

// This machine's enabled players in slot order, only those marked remote if `remote`.
std::vector<int> EnabledPlayers(bool remote) {
  std::vector<int> players;
  for (int i = 0; i < PlayerSlots; ++i)
    if (Settings.PlayerEnabled[i] && (!remote || Settings.PlayerRemote[i])) players.push_back(i);
  return players;
}

std::vector<uint32_t> Watchers;  // members that said they only watch
}  // namespace

// Falls back from remote players to all enabled ones, then to player 0, so the list is never
// empty; SendGivenSlotKeys relies on that when it takes the last index.
std::vector<int> SteeredPlayers() {
  std::vector<int> players = EnabledPlayers(true);
  if (players.empty()) players = EnabledPlayers(false);
  if (players.empty()) players.push_back(0);
  return players;
}

int SlotsToAsk() {
  if (SlotsWanted != SlotsOfOwnPlayers) return SlotsWanted;
  // At least 1, because a request for 0 slots tells the host that this member only watches.
  return std::clamp(static_cast<int>(EnabledPlayers(true).size()), 1, MaxSlotsAsked);
}

bool Watching() { return SlotsWanted == 0; }

std::vector<uint8_t> BuildSlotsMessage(const std::vector<TSlotGrant>& grants) {
  // The count travels in one byte, so a message has room for at most 255 grants.
  std::vector<uint8_t> payload{static_cast<uint8_t>(grants.size())};
  for (const TSlotGrant& g : grants) {
    uint8_t id[4];
    std::memcpy(id, &g.Member, 4);
    payload.insert(payload.end(), id, id + 4);
    payload.push_back(g.Slots);
  }
  return OwnMessage(KindSlots, payload);
}

std::vector<uint8_t> BuildSlotRequestMessage(int slots) {
  return OwnMessage(KindSlotRequest, {static_cast<uint8_t>(slots)});
}

std::optional<std::vector<TSlotGrant>> ParseSlotsPayload(const uint8_t* body, int32_t size,
                                                         size_t delivered) {
  if (!Whole(size, delivered)) return std::nullopt;
  const size_t count = body[0];
  // The size must match exactly: two grants take 1 + 2 * 5 = 11 bytes. This also keeps the loop
  // below inside the payload.
  if (static_cast<size_t>(size) != 1 + count * GrantBytes) return std::nullopt;
  std::vector<TSlotGrant> grants(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* at = body + 1 + i * GrantBytes;
    std::memcpy(&grants[i].Member, at, 4);
    grants[i].Slots = at[4];
    // Four slots give masks 0 to 15; one grant outside that rejects the whole message.
    if (grants[i].Slots > 15) return std::nullopt;
  }
  return grants;
}

std::optional<int> ParseSlotRequestPayload(const uint8_t* body, int32_t size, size_t delivered) {
  // The size tests come first, so body[0] is read only when a byte was delivered.
  if (!Whole(size, delivered) || size != 1 || body[0] > MaxSlotsAsked) return std::nullopt;
  return body[0];
}

void TakeSlotsMessage(const uint8_t* body, int32_t size, size_t delivered) {
  auto grants = ParseSlotsPayload(body, size, delivered);
  if (!grants) return;
  const uint32_t self = Session->SelfId();
  // Id 0 means no open session, so it matches no grant. A mask of 0 still counts as given: this
  // machine then has no slot to steer.
  for (const TSlotGrant& g : *grants)
    if (g.Member == self && self != 0) GivenSlots.Given = true, GivenSlots.Slots = g.Slots;
}

void AskForSlots() {
  if (GivenSlots.Asked) return;
  // Set even when nothing is sent, so later calls stay quiet until ForgetGivenSlots clears it.
  GivenSlots.Asked = true;
  if (const int count = SlotsToAsk(); count != 1)
    Session->SendToAll(BuildSlotRequestMessage(count));
}

// False only while a playing client has no grant yet; true also covers the cases where there are
// no keys to send.
bool SendGivenSlotKeys() {
  AskForSlots();
  if (Watching()) return true;  // on any host: a watcher's keys would steer somebody's slot
  if (!GivenSlots.Given) return false;
  if (GivenSlots.Slots == 0) return true;
  const std::vector<int> players = SteeredPlayers();
  int k = 0;
  // Key bytes are packed in slot order, and the last player steers any slots left over. With mask
  // 10 (slots 1 and 3) and one steered player, both keys come from that player and k ends at 2.
  for (int slot = 0; slot < PlayerSlots; ++slot)
    if (GivenSlots.Slots & (1 << slot))
      ClientKeys[k] = LocalKeyByte(players[std::min<size_t>(k, players.size() - 1)]), ++k;
  std::vector<uint8_t> m = BuildInputMessage(k);
  // The mask goes just past the k key bytes, where ReceiveMessage looks for it; TakeRemoteKeys
  // drops the message unless the mask has as many bits as there are keys.
  m[MessageHeaderBytes + static_cast<size_t>(k)] = GivenSlots.Slots;
  Session->SendToAll(m);
  return true;
}

void ForgetGivenSlots() { GivenSlots = {}; }

// True only when a member newly becomes a watcher, so ReceiveMessage runs OnWatcher once however
// often the request is repeated.
bool TakeSlotRequest(uint32_t member, const uint8_t* body, int32_t size, size_t delivered) {
  const std::optional<int> count = ParseSlotRequestPayload(body, size, delivered);
  if (!count) return false;
  const bool was = IsWatching(member);
  if (*count != 0) {
    ForgetWatcher(member);  // it plays after all
    return false;
  }
  if (!was) Watchers.push_back(member);
  return !was;
}

bool IsWatching(uint32_t member) {
  return std::find(Watchers.begin(), Watchers.end(), member) != Watchers.end();
}

int WatchingMembers() { return static_cast<int>(Watchers.size()); }

void ForgetWatcher(uint32_t member) { std::erase(Watchers, member); }

void ForgetWatchers() { Watchers.clear(); }

TSessionCensus HostCensus(int machines) {
  // Capped so that the player count cannot go negative: 3 watchers among 2 machines give 0 players
  // and 2 watching.
  const int watching = std::min(WatchingMembers(), machines);
  return {machines - watching, watching};
}

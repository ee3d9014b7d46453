#pragma once
// Player slots handed out by a dedicated server: the message that names who plays which slot,
// the message a member asks for its slots with, and a client playing the slots it was given.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "net/Session.h"

// Message kinds of our own session layer, beside the game's and the chat's.
enum : uint32_t {
  KindSlots = 3,        // server -> members: which member plays which slots
  KindSlotRequest = 4,  // member -> server: how many slots it asks for
};
inline constexpr int MaxSlotsAsked = 2;  // two people at one keyboard

// One member's slots in a KindSlots message.
struct TSlotGrant {
  uint32_t Member = 0;  // the session's identifier of the member
  uint8_t Slots = 0;    // bit i: slot i; 0 a spectator
};

// Header, a count byte, then per member its identifier (4 bytes) and its slot mask.
std::vector<uint8_t> BuildSlotsMessage(const std::vector<TSlotGrant>& grants);
// Header and one byte: how many slots (0..MaxSlotsAsked) the member asks for.
std::vector<uint8_t> BuildSlotRequestMessage(int slots);
// The grants of a KindSlots payload; nothing when it is malformed.
std::optional<std::vector<TSlotGrant>> ParseSlotsPayload(const uint8_t* body, int32_t size,
                                                         size_t delivered);
// The count of a KindSlotRequest payload; nothing when it is malformed or out of range.
std::optional<int> ParseSlotRequestPayload(const uint8_t* body, int32_t size, size_t delivered);

// What a client knows of the slots a dedicated server gave it.
struct TGivenSlots {
  bool Given = false;  // a server handed out slots: the client plays those, not its own
  uint8_t Slots = 0;   // this machine's slots (bit i: slot i); 0 only watching
  bool Asked = false;  // this machine has sent its request in this session
};
extern TGivenSlots GivenSlots;
// SlotsWanted's value for "as many as this machine has players to steer".
inline constexpr int SlotsOfOwnPlayers = -1;
// Slots this machine asks a dedicated server for: 0 only watching, 1 or 2, or SlotsOfOwnPlayers.
extern int SlotsWanted;

// The players this machine steers, in slot order: its enabled players marked remote, or when
// none is, its enabled players (the first of them steers a single slot); slot 0 when none is
// enabled.
std::vector<int> SteeredPlayers();
// The count a client asks for: SlotsWanted, or for SlotsOfOwnPlayers its enabled players
// marked remote (one when none is, two at most).
int SlotsToAsk();
// This machine joins as a watcher: it steers no player anywhere.
bool Watching();

// A client's side of a KindSlots message: takes its own grant, if the message names it.
void TakeSlotsMessage(const uint8_t* body, int32_t size, size_t delivered);
// Sends this machine's request once per session, when it asks for other than the one slot
// any key message asks for.
void AskForSlots();
// A client's keys for a frame: its request once per session, then, when a server gave it
// slots, the key message for them, steered with the keys of its SteeredPlayers in order.
// A watcher sends no keys. False when the client is to send its keys as it always did.
bool SendGivenSlotKeys();
// A new session: no slots given or asked for yet.
void ForgetGivenSlots();

// Members that said they only watch (a request for no slot), as a host and the members it
// relays to know them: their keys steer nothing and searches count them apart.
// Takes a KindSlotRequest from `member`; true when it now watches and did not before.
bool TakeSlotRequest(uint32_t member, const uint8_t* body, int32_t size, size_t delivered);
bool IsWatching(uint32_t member);
int WatchingMembers();
void ForgetWatcher(uint32_t member);  // it left
void ForgetWatchers();                // a new session
// Runs when a member first says it only watches (the shell tells the user).
extern std::function<void(const TSessionPlayer&)> OnWatcher;
// A window host's count for a search: every machine plays but the watchers.
TSessionCensus HostCensus(int machines);

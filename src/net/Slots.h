#pragma once
// Player slots handed out by a dedicated server: the message that names who plays which slot,
// the message a member asks for its slots with, and a client playing the slots it was given.
#include <cstddef>
#include <cstdint>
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
extern int SlotsWanted;  // slots this machine asks a dedicated server for (1 unless told)

// A client's side of a KindSlots message: takes its own grant, if the message names it.
void TakeSlotsMessage(const uint8_t* body, int32_t size, size_t delivered);
// A client's keys for a frame when a server gave it slots: its request once per session,
// then the key message for the given slots, steered with the keys of its own enabled
// players in order; nothing while only watching. False when no slots were given.
bool SendGivenSlotKeys();
// A new session: no slots given or asked for yet.
void ForgetGivenSlots();

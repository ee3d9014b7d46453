#pragma once
// Message layouts and building, the message handler and the client's replay.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Session.h"

// Message kinds of the 8-byte header.
enum : uint32_t { KindGame = 0, KindChat = 1 };
// Bytes of the header (kind, payload size) before the payload.
inline constexpr size_t MessageHeaderBytes = 8;

// The power bits of a player: GodTime 1, BombLive 2, NoClip 4, BombClip 8, MultiBomb 16,
// Trigger 32, Freeze 64; 0 for a slot not alive.
uint8_t PowerBitsOf(int slot);
// Fills the frame head from the arena and the players.
void FillFrameHead();
// The whole frame message: header, head, draw list, four zero bytes.
std::vector<uint8_t> BuildFrameMessage();
// Builds and sends the frame message to all, then clears SoundBits.
void SendFrame();
// This machine's remote slots as a mask: bit i set when slot i's PlayerRemote flag is.
uint8_t RemoteMask();
// The key message of a client: the first k bytes of ClientKeys, then the spare bytes, of
// which the first holds RemoteMask so that the server knows whose keys they are.
std::vector<uint8_t> BuildInputMessage(int k);
// Builds and sends the key message to all.
void SendInput(int k);

// Every message of the session: chat, key bytes on the server, a frame elsewhere. Messages
// too short for their header, and game messages claiming more payload than was delivered,
// are dropped.
void DXPlay1Message(const TSessionPlayer& from, const uint8_t* data, size_t size);
// The server's side of a key message of `size` key bytes, with the sender's slot mask (0:
// unknown, the bytes go to the start of RemoteKeys).
void TakeRemoteKeys(const uint8_t* keys, int32_t size, uint8_t mask);
// The server's memory of whose players are whose: the remote slots (mask, bit i slot i) that
// the key messages of session member `id` named, in their mask byte or, without one, by the
// order of the remote slots. The session itself does not tell which slots a member drives.
void RememberMemberSlots(uint32_t id, int32_t size, uint8_t mask);
// The slots remembered for a member, which are forgotten; 0 when none.
uint8_t ForgetMemberSlots(uint32_t id);
// Forgets every member's slots (a reset).
void ForgetAllMemberSlots();
// A client's side of a frame message: copies it into the frame buffer, plays its sounds
// and draws it over the base grid of the client's own arena. `size` is 23..24029.
void ReplayFrame(const uint8_t* payload, int32_t size);

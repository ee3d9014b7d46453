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
// The server's side of a key message of `size` key bytes from member `from`, with the
// sender's slot mask (0: unknown, the bytes go to the start of RemoteKeys). A slot named in a
// mask belongs to the first member that names it, until that member leaves.
void TakeRemoteKeys(const uint8_t* keys, int32_t size, uint8_t mask, uint32_t from);
// A member left: the slots it steered are free for another.
void ReleaseRemoteSlots(uint32_t member);
// A client's side of a frame message: copies it into the frame buffer, plays its sounds
// and draws it over the base grid of the client's own arena. `size` is 23..24029.
void ReplayFrame(const uint8_t* payload, int32_t size);

#pragma once
// Message layouts and building.
#include <cstdint>
#include <vector>

// Message kinds of the 8-byte header.
enum : uint32_t { KindGame = 0, KindChat = 1 };

// The power bits of a player: GodTime 1, BombLive 2, NoClip 4, BombClip 8, MultiBomb 16,
// Trigger 32, Freeze 64; 0 for a slot not alive.
uint8_t PowerBitsOf(int slot);
// Fills the frame head from the arena and the players.
void FillFrameHead();
// The whole frame message: header, head, draw list, four zero bytes.
std::vector<uint8_t> BuildFrameMessage();
// Builds and sends the frame message to all, then clears SoundBits.
void SendFrame();
// The key message of a client: the first k bytes of ClientKeys.
std::vector<uint8_t> BuildInputMessage(int k);
// Builds and sends the key message to all.
void SendInput(int k);

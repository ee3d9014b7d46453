// The player slots and the small lookups the other modules read them through.
#include "players/players.h"

#include <cmath>

#include "arena/arena.h"
#include "core/Sizes.h"
#include "platform/Keyboard.h"
#include "settings/settings.h"

TPlayer Players[PlayerSlots];
uint8_t ComputerLevel[PlayerSlots];
uint8_t ComputerKeys[PlayerSlots];

int32_t TPlayer::*const TimedPowers[9] = {&TPlayer::TriggerTime,
                                          &TPlayer::BombLiveTime,
                                          &TPlayer::BombClipTime,
                                          &TPlayer::GodTime,
                                          &TPlayer::FreezeTime,
                                          &TPlayer::NoClipTime,
                                          nullptr,
                                          &TPlayer::MultiBombTime,
                                          &TPlayer::MonsterTime};

int RoundedCellX(const TPlayer& p) { return p.OffsetX > 16 ? p.X + 1 : p.X; }
int RoundedCellY(const TPlayer& p) { return p.OffsetY > 16 ? p.Y + 1 : p.Y; }

// Only cells of the arena have layers to read.
bool OnArena(int x, int y) { return x >= 0 && y >= 0 && x < Arena.Width && y < Arena.Height; }

// Rounding of the current mode is to nearest, halves to even.
int RoundPixels(long double offset) { return static_cast<int>(std::nearbyintl(offset)); }

// Where the player's picture goes on the surface.
int PixelX(const TPlayer& p) { return p.X * CellPixels + RoundPixels(p.OffsetX); }
int PixelY(const TPlayer& p) { return p.Y * CellPixels + RoundPixels(p.OffsetY); }

// The six keys in their fixed order become the six bits of a key byte.
uint8_t PlayerKeyByte(const TPlayer& p) {
  uint8_t bits = 0;
  for (int k = 0; k < 6; ++k)
    if (Keyboard.Down(p.Keys[k])) bits |= static_cast<uint8_t>(1 << k);
  return bits;
}

// Remote players are numbered among themselves in slot order, as the clients send them.
int RemoteRank(int slot) {
  int k = 0;
  for (int i = 0; i < slot; ++i) k += Settings.PlayerRemote[i] != 0;
  return k;
}

// Slots come back empty, as at start-up.
void ResetPlayers() {
  for (TPlayer& p : Players) p = TPlayer{};
  for (int i = 0; i < PlayerSlots; ++i) ComputerLevel[i] = ComputerKeys[i] = 0;
}

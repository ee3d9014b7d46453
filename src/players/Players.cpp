#include "players/players.h"

#include <cmath>

#include "platform/Keyboard.h"

TPlayer Players[4];

int RoundedCellX(const TPlayer& p) { return p.OffsetX > 16 ? p.X + 1 : p.X; }
int RoundedCellY(const TPlayer& p) { return p.OffsetY > 16 ? p.Y + 1 : p.Y; }

// Rounding of the current mode is to nearest, halves to even.
int PixelX(const TPlayer& p) { return p.X * 32 + static_cast<int>(std::nearbyintl(p.OffsetX)); }
int PixelY(const TPlayer& p) { return p.Y * 32 + static_cast<int>(std::nearbyintl(p.OffsetY)); }

uint8_t PlayerKeyByte(const TPlayer& p) {
  uint8_t bits = 0;
  for (int k = 0; k < 6; ++k)
    if (Keyboard.Down(p.Keys[k])) bits |= static_cast<uint8_t>(1 << k);
  return bits;
}

void ResetPlayers() {
  for (TPlayer& p : Players) p = TPlayer{};
}

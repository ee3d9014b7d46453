#pragma once
// Sizes every module counts in.

inline constexpr int CellPixels = 32;  // the side of one arena cell on the surface, in pixels
inline constexpr int PlayerSlots = 4;  // the players a match has room for

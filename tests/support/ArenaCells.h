#pragma once
// Arena cells by coordinates, for tests that build arenas by hand.
#include <cstdint>

#include "arena/arena.h"

// A w x h arena of plain floor, without pillars.
inline void OpenArena(int w, int h) {
  Arena.Width = w;
  Arena.Height = h;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) Arena.Terrain[CellIndex(x, y)] = TerrainFloor;
}
inline uint8_t& TerrainOf(int x, int y) { return Arena.Terrain[CellIndex(x, y)]; }
inline uint8_t& FlameOf(int x, int y) { return Arena.Flame[CellIndex(x, y)]; }
inline uint8_t& TimerOf(int x, int y) { return Arena.Timer[CellIndex(x, y)]; }
inline uint8_t& ItemOf(int x, int y) { return Arena.Item[CellIndex(x, y)]; }
inline uint8_t& OwnerOf(int x, int y) { return Arena.FlameOwner[CellIndex(x, y)]; }

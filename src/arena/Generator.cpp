// The arena generator: pillars, floor, woods and the bonuses hidden under them.
#include <algorithm>

#include "arena/arena.h"
#include "platform/Random.h"

namespace {
// Random cells (column first) until `count` of them, at most as many as accept, are marked.
template <typename Accepts, typename Mark>
void PlaceAtRandom(TArena& arena, int count, Accepts accepts, Mark mark) {
  if (count <= 0) return;  // nothing asked for: no random number is drawn
  int fit = 0;
  for (int x = 0; x < arena.Width; ++x)
    for (int y = 0; y < arena.Height; ++y) fit += accepts(CellIndex(x, y), x, y);
  int target = std::min(count, fit);
  for (int placed = 0; placed < target;) {
    int x = Random(arena.Width);
    int y = Random(arena.Height);
    if (!accepts(CellIndex(x, y), x, y)) continue;
    mark(CellIndex(x, y));
    ++placed;
  }
}
}  // namespace

// Woods go on corner-clear floor only, so every start corner stays open.
void PlaceWoods(TArena& arena, int count) {
  PlaceAtRandom(
      arena, count,
      [&](int c, int x, int y) {
        return arena.Terrain[c] == TerrainFloor && CornerClear(arena, x, y);
      },
      [&](int c) { arena.Terrain[c] = TerrainWood; });
}

// Bonuses hide under woods that hide none yet.
void PlaceBonuses(TArena& arena, int count, uint8_t code) {
  PlaceAtRandom(
      arena, count,
      [&](int c, int x, int y) {
        return arena.Item[c] == 0 && arena.Terrain[c] == TerrainWood && CornerClear(arena, x, y);
      },
      [&](int c) { arena.Item[c] = code; });
}

// A fresh round's field; the draws come in a fixed order so that a seed rebuilds it.
void GenerateArena(TArena& arena, int width, int height, const int32_t counts[13]) {
  arena = TArena{};
  arena.Variant = Random(10);
  arena.Width = std::clamp(width, 1, MaxArena);
  arena.Height = std::clamp(height, 1, MaxArena);
  arena.Woods = counts[12];
  for (int x = 0; x < arena.Width; ++x)
    for (int y = 0; y < arena.Height; ++y)
      arena.Terrain[CellIndex(x, y)] = (x % 2 == 1 && y % 2 == 1) ? TerrainPillar : TerrainFloor;
  PlaceWoods(arena, arena.Woods);
  for (int k = 0; k < 12; ++k) PlaceBonuses(arena, counts[k], static_cast<uint8_t>(BonusPower + k));
}

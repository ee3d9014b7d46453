// The per-cell animations of a blast (burning wood, flames, exploding bonuses) and their frame.
#include "arena/arena.h"
#include "core/Clock.h"

TCellView CellViews[MaxArena * MaxArena];

// A time of k/60 s in frames; never 0, so that whatever it times comes.
int32_t FramesAtSpeed(int32_t k) {
  int32_t frames = k / SpeedFactor;
  return frames > 0 ? frames : 1;
}

// A stage of k/60 s in frames; never 0, so that a stage always ends.
uint8_t StageLength(int k) { return static_cast<uint8_t>(FramesAtSpeed(k)); }

namespace {
// Counts the cell's stage timer down; true when the stage is over (timer restarted at `next`).
bool StageOver(int cell, int next) {
  if (--Arena.Timer[cell] != 0) return false;
  Arena.Timer[cell] = StageLength(next);
  return true;
}
}  // namespace

// Wood burns through seven stages and then leaves floor, showing what it hid.
void AdvanceBurning(int x, int y) {
  int cell = CellIndex(x, y);
  uint8_t& terrain = Arena.Terrain[cell];
  if (terrain < TerrainBurning1 || terrain > TerrainBurning7) return;
  if (StageOver(cell, 5)) ++terrain;
}

// A flame runs through the four stage codes of its shape and then goes out.
void AdvanceFlame(int x, int y) {
  int cell = CellIndex(x, y);
  uint8_t& flame = Arena.Flame[cell];
  if (!IsLiveFlame(flame)) return;
  if (StageOver(cell, 5) && ++flame % 4 == 0) flame = 0;
}

// A destroyed bonus explodes through fifteen pictures; the first stage lasts longest.
void AdvanceItemExplosion(int x, int y) {
  int cell = CellIndex(x, y);
  uint8_t& flame = Arena.Flame[cell];
  if (!IsItemExplosion(flame)) return;
  if (StageOver(cell, 3)) flame = (flame + 1) % (FlameItemLast + 1);
}

namespace {
// One cell's frame; each code the pass draws is kept before the stage that changes it runs.
// Most cells neither burn nor flame: their view is their codes, and no stage runs.
void UpdateCell(int x, int y) {
  int cell = CellIndex(x, y);
  TCellView& view = CellViews[cell];
  const uint8_t terrain = Arena.Terrain[cell], flame = Arena.Flame[cell];
  view = {terrain, Arena.Item[cell], flame, flame};
  if (flame == 0 && (terrain < TerrainBurning1 || terrain > TerrainBurning7)) return;
  AdvanceBurning(x, y);
  view.Flame = Arena.Flame[cell];
  AdvanceFlame(x, y);
  view.ItemBlast = Arena.Flame[cell];
  AdvanceItemExplosion(x, y);
}
}  // namespace

// The cells in the order the pass draws them, so every view is of this frame.
void UpdateArena() {
  for (int x = 0; x < Arena.Width; ++x)
    for (int y = 0; y < Arena.Height; ++y) UpdateCell(x, y);
}

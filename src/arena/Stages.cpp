// The per-cell animations of a blast: burning wood, flames and exploding bonuses.
#include "arena/pole.h"
#include "core/Clock.h"

// A stage of k/60 s in frames; never 0, so that a stage always ends.
uint8_t StageLength(int k) {
  int frames = k / SpeedFactor;
  return static_cast<uint8_t>(frames > 0 ? frames : 1);
}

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

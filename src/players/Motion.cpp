// Walking on the grid: alignment with the pillar-free rows and columns, steps, cell advance.
#include "arena/arena.h"
#include "core/Clock.h"
#include "core/Sizes.h"
#include "players/players.h"

namespace {
// Between two rows (or columns) the player first heads for the even one: it holds no pillars.
void Align(const TPlayer& p, int& dirX, int& dirY) {
  if (dirX != 0 && p.OffsetY != 0) {
    dirX = 0;
    dirY = (p.Y & 1) ? 1 : -1;
  }
  if (dirY != 0 && p.OffsetX != 0) {
    dirY = 0;
    dirX = (p.X & 1) ? 1 : -1;
  }
}

// One step along an axis; only the cell being entered from the cell's edge is tested.
void Walk(TPlayer& p, int dir, long double& offset, int32_t& cell, int aheadX, int aheadY) {
  long double step = p.Speed * SpeedFactor;
  if (offset <= 0.1L) {
    if (!Enterable(p, aheadX, aheadY)) return;
    if (dir < 0) {
      offset = CellPixels - step;
      --cell;
    } else {
      offset = step;
    }
    return;
  }
  offset += dir * step;
  if (offset > 31.9L) offset = 32;
  if (offset < 0.1L) offset = 0;
}

// An offset that rounds to a whole cell moves the player onto the next cell.
void AdvanceCell(long double& offset, int32_t& cell) {
  if (RoundPixels(offset) != 32) return;
  ++cell;
  offset = 0;
}
}  // namespace

// Wood counts as open with NoClip, a bomb with BombClip; pillars and the outside never.
bool Enterable(const TPlayer& p, int x, int y) {
  uint8_t terrain = CellAt(Arena, x, y);
  bool open = terrain == TerrainFloor || (p.NoClipTime != 0 && terrain != TerrainPillar);
  return open && (p.BombClipTime != 0 || !BombAt(x, y));
}

// The wished direction, made grid-bound, carried out along the row or the column.
void MovePlayer(TPlayer& p, int dirX, int dirY) {
  Align(p, dirX, dirY);
  if (dirX != 0 && p.OffsetY == 0) Walk(p, dirX, p.OffsetX, p.X, p.X + dirX, p.Y);
  if (dirY != 0 && p.OffsetX == 0) Walk(p, dirY, p.OffsetY, p.Y, p.X, p.Y + dirY);
  AdvanceCell(p.OffsetX, p.X);
  AdvanceCell(p.OffsetY, p.Y);
}

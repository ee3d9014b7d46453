// A monster's placement, its motion through the cells, its animation and death timing.
#include <cstring>

#include "arena/arena.h"
#include "monsters/monsters.h"
#include "platform/Surface.h"

namespace {
// The image-list slot carrying the item name, or -1.
int SlotNamed(const char* name) {
  for (int s = 0; s < SlotCount; ++s)
    if (std::strcmp(SlotLayouts[s].Name, name) == 0) return s;
  return -1;
}

// One axis of the motion: right/down drops the overshoot, left/up enters the previous cell
// at once when it started aligned and otherwise snaps onto the start of its cell.
void Advance(int32_t& cell, double& offset, double old, int delta, double speed) {
  offset += delta * speed;
  if (offset >= 32) {
    cell += 1;
    offset = 0;
  }
  if (offset < 0) {
    if (old == 0) {
      cell -= 1;
      offset += 32;
    } else {
      offset = 0;
    }
  }
}
}  // namespace

// A fresh start in a free slot (or slot 29 taken over); the animation counter runs on.
void TUnit::Place(const char* picture, int patternWidth, int patternHeight, int cellX, int cellY,
                  double speed, int pictureBase) {
  Picture = TPictureRef{SlotNamed(picture), patternWidth, patternHeight};
  PictureBase = pictureBase;
  CellX = cellX;
  CellY = cellY;
  Speed = speed;
  OffsetX = OffsetY = 0;
  Frame = 0;
  Direction = 4;
  InUse = true;
  Alive = true;
}

// Motion checks nothing in the arena: the direction choice already did.
void TUnit::Step() {
  if (!Alive) return;
  const TDirection d = Directions[Direction < 5 ? Direction : 4];
  double oldX = OffsetX, oldY = OffsetY;
  Advance(CellX, OffsetX, oldX, d.dx, Speed);
  Advance(CellY, OffsetY, oldY, d.dy, Speed);
}

// Frames change every 11 steps: walking cycles 0..3, dying runs 4..10 and then frees the slot.
void TMonster::Step() {
  TUnit::Step();
  if (++AnimCounter <= 10) return;
  if (Alive) {
    Frame = (Frame + 1) % 4;
  } else if (++Frame == 11) {
    InUse = false;
  }
  AnimCounter = 0;
}

#pragma once
// A clean game on spy platform pieces with an open floor arena, and a frame of its passes.
#include <gtest/gtest.h>

#include "arena/arena.h"
#include "players/players.h"
#include "support/ArenaCells.h"
#include "support/CleanGame.h"

// One frame's arena and bombs as the frame tick runs them, their update and then their passes;
// true when a bomb went off.
inline bool RunFrame() {
  int before = 0, after = 0;
  for (TBomb* b = Bombs; b; b = b->Next) ++before;
  DrawCount = 0;
  UpdateArena();
  UpdateBombs();
  TakeBackBombs();
  ArenaPass();
  BombPass();
  for (TBomb* b = Bombs; b; b = b->Next) ++after;
  return after < before;
}

// A clean game with an open 11 x 11 floor arena at 60 frames per second, sound counted.
class ArenaFixture : public CleanGame {
 protected:
  void SetUp() override {
    CleanGame::SetUp();
    SpeedFactor = 1;
    Settings.BombTime = 160;
    CountSounds();
    OpenArena(11, 11);
  }
};

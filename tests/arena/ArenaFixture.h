#pragma once
// A clean game on null platform pieces with an open floor arena, and a frame of its passes.
#include <gtest/gtest.h>

#include "arena/pole.h"
#include "platform/Platform.h"
#include "platform/Sound.h"
#include "players/players.h"
#include "settings/Unit1.h"
#include "shell/Main.h"
#include "support/ArenaCells.h"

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
class ArenaFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    nulls_.Install();
    ResetGame();
    SpeedFactor = 1;
    Settings.BombTime = 160;
    Menu.Sound1 = true;  // so that the null sound list counts every play
    OpenArena(11, 11);
  }
  void TearDown() override { ResetGame(); }

  // Times a sound has been played.
  int Plays(const char* name) const { return nulls_.Sound.Plays[SoundIndex(name)]; }

  TNullPlatform nulls_;
};

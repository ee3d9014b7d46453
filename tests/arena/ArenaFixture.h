#pragma once
// A clean game on null platform pieces with an open floor arena, and the rule halves of the
// arena pass and the bomb pass in the order the frame runs them.
#include <gtest/gtest.h>

#include "arena/pole.h"
#include "platform/Platform.h"
#include "platform/Sound.h"
#include "settings/Unit1.h"
#include "shell/Main.h"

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

// The rule steps of the arena pass for every cell, drawing left out.
inline void RunArenaPass() {
  for (int x = 0; x < Arena.Width; ++x) {
    for (int y = 0; y < Arena.Height; ++y) {
      AdvanceBurning(x, y);
      int f = FlameOf(x, y);
      if (f >= 1 && f <= 34) AdvanceFlame(x, y);
      f = FlameOf(x, y);
      if (f >= FlameItemExplosion && f <= FlameItemLast) AdvanceItemExplosion(x, y);
    }
  }
}
// The rule steps of the bomb pass; true when a bomb went off.
inline bool RunBombPass() {
  for (TBomb* b = Bombs; b;) {
    int p = BombPicture(*b);
    TBomb* next = b->Next;
    if (RunBombFuse(b, p)) return true;
    b = next;
  }
  return false;
}
// One frame's arena and bomb passes.
inline bool RunFrame() {
  RunArenaPass();
  return RunBombPass();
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

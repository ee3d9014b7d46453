#pragma once
// Players on an open arena of spy platform pieces: no round, no monsters, sounds counted.
#include <gtest/gtest.h>

#include <initializer_list>

#include "arena/arena.h"
#include "monsters/monsters.h"
#include "net/net.h"
#include "players/players.h"
#include "support/CleanGame.h"

// Steps a player once with its slot's byte of the frame's input, as the frame tick does.
inline void Step(TPlayer& p) { StepPlayer(p, GatherFrameInput().Keys[p.Index]); }

class PlayerFixture : public CleanGame {
 protected:
  // Keys of each slot, Up, Down, Left, Right, Bomb, Trigger.
  static constexpr uint8_t SlotKeys[4][6] = {
      {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_SPACE, VK_RETURN},
      {'W', 'S', 'A', 'D', 'Q', 'E'},
      {'I', 'K', 'J', 'L', 'U', 'O'},
      {'T', 'G', 'F', 'H', 'R', 'Y'}};

  void SetUp() override {
    CleanGame::SetUp();
    CountSounds();
    SpeedFactor = 1;
    UsePlainStartValues();
    Settings.InitialBombLength = 2;
    OpenArena(7, 7);
  }

  // Floor everywhere but the pillars on odd columns of odd rows.
  void OpenArena(int width, int height) {
    Arena.Width = width;
    Arena.Height = height;
    for (int x = 0; x < width; ++x)
      for (int y = 0; y < height; ++y)
        Arena.Terrain[CellIndex(x, y)] = (x & 1) && (y & 1) ? TerrainPillar : TerrainFloor;
  }

  // Slot `index` with its start values, moved to cell (x, y).
  TPlayer& Start(int index, int x, int y) {
    TPlayer& p = Players[index];
    InitPlayer(p, SlotKeys[index], index);
    p.X = x;
    p.Y = y;
    return p;
  }

  // Exactly these keys are down in the frame's keyboard snapshot.
  void Hold(std::initializer_list<uint8_t> keys) {
    Keyboard.ReleaseAll();
    for (uint8_t k : keys) Keyboard.Press(k);
    Keyboard.Refresh();
  }

  // Steps a player n times.
  static void Steps(TPlayer& p, int n) {
    for (int i = 0; i < n; ++i) Step(p);
  }

  // A monster whose occupied cell is (x, y) by way of an offset past the half.
  static void PutMonster(int slot, int x, int y, bool inUse = true) {
    delete Monsters[slot];
    TMonster* m = new TMonster;
    m->InUse = inUse;
    m->CellX = x - 1;
    m->OffsetX = 17;
    m->CellY = y;
    Monsters[slot] = m;
  }

  // Number of bombs in the list.
  static int BombCount() {
    int n = 0;
    for (TBomb* b = Bombs; b; b = b->Next) ++n;
    return n;
  }
};

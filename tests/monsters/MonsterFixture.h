#pragma once
// A clean game on spy platform pieces with fresh monsters and helpers to build arenas.
#include <gtest/gtest.h>

#include "arena/arena.h"
#include "monsters/monsters.h"
#include "platform/Random.h"
#include "support/ArenaCells.h"
#include "support/CleanGame.h"

// Builds an arena from rows of text: '.' floor, '#' pillar, 'w' wood, 'b' bomb on floor
// (length 1 unless given), 'f' floor with a live flame.
inline void DrawnArena(std::initializer_list<const char*> rows, int bombLength = 1) {
  int y = 0;
  for (const char* row : rows) {
    for (int x = 0; row[x]; ++x) {
      char c = row[x];
      TerrainOf(x, y) = c == '#' ? TerrainPillar : c == 'w' ? TerrainWood : TerrainFloor;
      FlameOf(x, y) = c == 'f' ? FlameCentre : 0;
      if (c == 'b') AddBomb(x, y, 0, 100, bombLength, false);
      Arena.Width = x + 1;
    }
    ++y;
  }
  Arena.Height = y;
}

// Fresh monsters, no bombs, an empty arena; slot helpers.
class MonsterTest : public CleanGame {
 protected:
  void SetUp() override {
    CleanGame::SetUp();
    CreateMonsters();
  }

  // Puts slot `slot` alive and aligned on (x, y), standing still.
  TMonster& Put(int slot, int x, int y, double speed = 0.5) {
    Monsters[slot]->Place("monsters", 32, 32, x, y, speed, 0);
    return *Monsters[slot];
  }
};

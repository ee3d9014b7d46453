// The monster table, its lifetime and the lookups other modules read.
#include "monsters/monsters.h"

#include <cmath>

#include "core/Sizes.h"
#include "monsters/Pathing.h"

TMonster* Monsters[MonsterSlots] = {};
int32_t MonsterSubSteps = 0;
bool MonsterDied = false;

// Past the middle of a cell a monster already stands on the next one.
int MonsterCellX(const TUnit& u) { return u.OffsetX > 16 ? u.CellX + 1 : u.CellX; }
int MonsterCellY(const TUnit& u) { return u.OffsetY > 16 ? u.CellY + 1 : u.CellY; }
// Halves round to even, as the surface places every picture.
int MonsterPixelX(const TUnit& u) {
  return u.CellX * CellPixels + static_cast<int>(std::nearbyint(u.OffsetX));
}
int MonsterPixelY(const TUnit& u) {
  return u.CellY * CellPixels + static_cast<int>(std::nearbyint(u.OffsetY));
}

// Every round starts from 30 unused objects; last round's monsters are discarded.
void CreateMonsters() {
  for (TMonster*& m : Monsters) {
    delete m;
    m = new TMonster;
  }
}

// Tests and the simulator start from no monsters and empty grids.
void ResetMonsters() {
  for (TMonster*& m : Monsters) {
    delete m;
    m = nullptr;
  }
  MonsterSubSteps = 0;
  MonsterDied = false;
  for (int i = 0; i < MaxArenaCells; ++i) WalkGrid[i] = StepGrid[i] = DangerGrid[i] = 0;
  ForgetFrameDecisions();
}

#include "monsters/monsters.h"

#include <cmath>

TMonster* Monsters[MonsterSlots] = {};
int32_t MonsterSubSteps = 0;
bool MonsterDied = false;

int MonsterCellX(const TUnit& u) { return u.OffsetX > 16 ? u.CellX + 1 : u.CellX; }
int MonsterCellY(const TUnit& u) { return u.OffsetY > 16 ? u.CellY + 1 : u.CellY; }
int MonsterPixelX(const TUnit& u) { return u.CellX * 32 + static_cast<int>(std::nearbyint(u.OffsetX)); }
int MonsterPixelY(const TUnit& u) { return u.CellY * 32 + static_cast<int>(std::nearbyint(u.OffsetY)); }

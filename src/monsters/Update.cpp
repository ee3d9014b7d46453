// The monsters' part of a frame: motion, decisions and the flames that kill them.
#include "arena/arena.h"
#include "monsters/Pathing.h"
#include "monsters/monsters.h"

namespace {
// The dying pictures start (again) at frame 4, and the death is heard after the frame.
void StartDying(TMonster& monster) {
  MonsterDied = true;
  monster.Alive = false;
  monster.Frame = 4;
}
}  // namespace

// A live flame (1..34) on the occupied cell kills; on a dying monster it holds frame 4.
void CheckFlame(TMonster& monster, const TArena& arena) {
  int x = MonsterCellX(monster), y = MonsterCellY(monster);
  if (!InGrid(arena, x, y)) return;
  uint8_t f = arena.Flame[CellIndex(x, y)];
  if (IsLiveFlame(f)) StartDying(monster);
}

// A fallen pillar on the occupied cell crushes a live monster; a dying one dies on, since the
// pillar stays.
void CheckCrushed(TMonster& monster, const TArena& arena) {
  int x = MonsterCellX(monster), y = MonsterCellY(monster);
  if (monster.Alive && InGrid(arena, x, y) && arena.Fallen[CellIndex(x, y)]) StartDying(monster);
}

// The walk grid once, then each slot in use its sub-steps; a slot freed on the way still
// finishes them.
void UpdateMonsters(const TArena& arena) {
  RebuildWalkGrid(arena);
  for (TMonster* m : Monsters) {
    if (!m || !m->InUse) continue;
    for (int s = 0; s < MonsterSubSteps; ++s) {
      m->Step();
      ChooseDirection(*m, arena);
      CheckFlame(*m, arena);
      CheckCrushed(*m, arena);
    }
  }
}

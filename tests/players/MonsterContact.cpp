// Monsters catching players.
#include "PlayerFixture.h"

using MonsterContact = PlayerFixture;

// Stands one player on cell (2, 2), puts a monster in slot 29 and runs the death check directly.
// Death is expected just when the slot is in use, the occupied cells match, and MonsterTime and
// GodTime are both 0.
TEST_F(MonsterContact, MonstersKillOrdinaryPlayersOnTheirOccupiedCell) {
  struct Case {
    const char* name;
    bool inUse;
    int monsterX, monsterTime, god;
    bool dies;
  };
  const Case cases[] = {
      {"monster on the cell", true, 2, 0, 0, true},
      {"monster a cell away", true, 3, 0, 0, false},
      {"empty monster slot", false, 2, 0, 0, false},
      {"player in Monster form", true, 2, -1, 0, false},
      {"player in GodMode", true, 2, 0, 30, false},
  };
  for (const Case& c : cases) {
    // PutMonster stores CellX one column lower with an offset of 17, so a hit on column 2 proves
    // that the occupied cell counts.
    PutMonster(29, c.monsterX, 2, c.inUse);
    TPlayer& p = Start(2, 2, 2);
    p.MonsterTime = c.monsterTime;
    p.GodTime = c.god;
    PlayerDeathsAndPickUp(p, 2, 2);
    EXPECT_EQ(!p.Alive, c.dies) << c.name;
  }
}

// Monsters catching players.
#include "PlayerFixture.h"

class MonsterContact : public PlayerFixture {
 protected:
  // A monster whose occupied cell is (x, y) by way of an offset past the half.
  void PutMonster(int slot, int x, int y, bool inUse = true) {
    delete Monsters[slot];
    TMonster* m = new TMonster;
    m->InUse = inUse;
    m->CellX = x - 1;
    m->OffsetX = 17;
    m->CellY = y;
    Monsters[slot] = m;
  }
};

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
    PutMonster(29, c.monsterX, 2, c.inUse);
    TPlayer& p = Start(2, 2, 2);
    p.MonsterTime = c.monsterTime;
    p.GodTime = c.god;
    PlayerDeathsAndPickUp(p, 2, 2);
    EXPECT_EQ(!p.Alive, c.dies) << c.name;
  }
}

TEST_F(MonsterContact, EachMonsterOnTheCellIsACause) {
  TPlayer& p = Start(0, 2, 2);
  PutMonster(0, 2, 2);
  PutMonster(5, 2, 2);
  PutMonster(6, 3, 2);
  PlayerDeathsAndPickUp(p, 2, 2);
  EXPECT_FALSE(p.Alive);
  EXPECT_EQ(Plays("explayer"), 2);
}

// What kills a player: flames, Monster-form players and monsters, and what protects it.
#include <array>
#include <utility>
#include <vector>

#include "PlayerFixture.h"

using Deaths = PlayerFixture;

TEST_F(Deaths, FlamesKillUnlessGodModeOrTheOwnBlastWithBombLive) {
  struct Case {
    const char* name;
    uint8_t flame;
    int owner, bombLive, god;
    bool dies;
  };
  // The player is slot 1, so owner 1 marks its own flame. BombLive protects from that only: with
  // 40 left, the flame of slot 2 still kills. Codes 1 and 34 are the ends of the deadly range, and
  // item explosions harm nobody.
  const Case cases[] = {
      {"own flame", FlameCentre, 1, 0, 0, true},
      {"own flame with BombLive", FlameVertical + 3, 1, -1, 0, false},
      {"other's flame with BombLive", FlameHorizontal, 2, 40, 0, true},
      {"GodMode", FlameRightEnd, 2, 0, 40, false},
      {"lowest flame code", 1, 0, 0, 0, true},
      {"highest flame code", 34, 0, 0, 0, true},
      {"item explosion", FlameItemExplosion, 0, 0, 0, false},
      {"item explosion's last stage", FlameItemLast, 0, 0, 0, false},
      {"no flame", 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    TPlayer& p = Start(1, 2, 2);
    Arena.Flame[CellIndex(2, 2)] = c.flame;
    Arena.FlameOwner[CellIndex(2, 2)] = static_cast<uint8_t>(c.owner);
    p.BombLiveTime = c.bombLive;
    p.GodTime = c.god;
    // Plays keeps counting from case to case, so only the difference tells what this one played.
    int sounds = Plays("explayer");
    // Called directly instead of through Step, so that the player neither moves nor has its powers
    // counted down before the check.
    PlayerDeathsAndPickUp(p, 2, 2);
    EXPECT_EQ(!p.Alive, c.dies) << c.name;
    EXPECT_EQ(Plays("explayer"), sounds + (c.dies ? 1 : 0)) << c.name;
  }
}

TEST_F(Deaths, TheFlameOfTheRoundedCellCounts) {
  TPlayer& p = Start(0, 2, 0);
  Arena.Flame[CellIndex(3, 0)] = FlameRightEnd;
  // 2 * 32 + 16 = 80 is exactly halfway between columns 2 and 3, and a tie stays with the lower
  // column; half a pixel more moves the player into the flame.
  p.OffsetX = 16;
  Step(p);
  EXPECT_TRUE(p.Alive) << "at 16 pixels the player is still on its own cell";
  p.OffsetX = 16.5L;
  Step(p);
  EXPECT_FALSE(p.Alive);
}

TEST_F(Deaths, MonsterFormPlayersKillByTouch) {
  struct Case {
    const char* name;
    int victimMonster, victimGod, killerMonster;
    bool killerAlive, dies;
  };
  // Any Monster time but 0 makes a killer, lasting (-1) or running (20), and a victim in Monster
  // form is immune to the touch.
  const Case cases[] = {
      {"ordinary player meets a Monster", 0, 0, -1, true, true},
      {"two Monsters meet", 50, 0, -1, true, false},
      {"GodMode meets a Monster", 0, 50, 20, true, false},
      {"a dead Monster harms nobody", 0, 0, -1, false, false},
      {"two ordinary players meet", 0, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    TPlayer& victim = Start(0, 2, 2);
    TPlayer& killer = Start(3, 2, 1);
    killer.OffsetY = 20;  // its rounded cell is (2, 2)
    victim.MonsterTime = c.victimMonster;
    victim.GodTime = c.victimGod;
    killer.MonsterTime = c.killerMonster;
    killer.Alive = c.killerAlive;
    PlayerDeathsAndPickUp(victim, 2, 2);
    EXPECT_EQ(!victim.Alive, c.dies) << c.name;
    EXPECT_EQ(killer.Alive, c.killerAlive) << c.name;
  }
}

// A pillar fallen on the rounded cell crushes the player whatever power it has, so that a
// closing arena ends every round; the cell beside it is safe.
TEST_F(Deaths, AFallenPillarCrushesEvenGodModeOnTheRoundedCellOnly) {
  const struct {
    const char* name;
    // Points to the timer of the power under test, or is null for a player without one.
    int32_t TPlayer::*power;
    double offsetX;
    bool dies;
  } cases[] = {
      {"an ordinary player", nullptr, 0, true},
      {"GodMode", &TPlayer::GodTime, 0, true},
      {"Monster form", &TPlayer::MonsterTime, 0, true},
      {"NoClip", &TPlayer::NoClipTime, 0, true},
      {"half on the cell, rounded to it", nullptr, -15.5, true},
      {"half on the cell, rounded to the one beside", nullptr, -16, false},
  };
  for (const auto& c : cases) {
    ResetArena();
    OpenArena(7, 7);
    DropPillar(2, 2);
    TPlayer& p = Start(0, 2, 2);
    // A negative offset is counted from column 2, but the player is placed in column 1 with the
    // rest as its offset. For -15.5 that is 32 + 16.5 = 48.5, past the middle at 48, so it rounds
    // to column 2; for -16 it is 48, a tie, which stays in column 1.
    if (c.offsetX < 0) p.X = 1, p.OffsetX = 32 + c.offsetX;
    if (c.power) p.*c.power = -1;
    const int before = Plays("explayer");
    Step(p);
    EXPECT_EQ(!p.Alive, c.dies) << c.name;
    EXPECT_EQ(Plays("explayer") - before, c.dies ? 1 : 0) << c.name;
  }
}

// Each cause on the cell plays "explayer" once: the flame, every Monster-form player and every
// monster on it.
TEST_F(Deaths, EveryCauseIsHeard) {
  // The sounds add up by cause: a flame and two forms make 3, while the second row makes 2, as the
  // monster at (3, 2) is off the cell. The check must therefore not stop at the first cause that
  // kills.
  const struct {
    const char* name;
    uint8_t flame;
    std::vector<std::pair<int, int32_t>> forms;  // Monster-form players on the cell: slot, time
    std::vector<std::array<int, 3>> monsters;    // slot, x, y
    int plays;
  } cases[] = {
      {"the flame and two Monster-form players", FlameCentre, {{1, -1}, {3, 9}}, {}, 3},
      {"two monsters on the cell, one beside it", 0, {}, {{0, 2, 2}, {5, 2, 2}, {6, 3, 2}}, 2},
  };
  for (const auto& c : cases) {
    ResetGame();
    // The test framework calls SetUp once per test, not per row, so the loop renews the game
    // itself; players and monsters of the row before would add their sounds.
    SetUp();
    TPlayer& p = Start(0, 2, 2);
    Arena.Flame[CellIndex(2, 2)] = c.flame;
    for (auto [slot, time] : c.forms) Start(slot, 2, 2).MonsterTime = time;
    for (auto [slot, x, y] : c.monsters) PutMonster(slot, x, y);
    const int before = Plays("explayer");
    PlayerDeathsAndPickUp(p, 2, 2);
    EXPECT_FALSE(p.Alive) << c.name;
    EXPECT_EQ(Plays("explayer") - before, c.plays) << c.name;
  }
}

// A player that dies in its step still finishes it, and its bombs stay on the field.
TEST_F(Deaths, DyingChangesNothingElse) {
  TPlayer& p = Start(0, 2, 2);
  TBomb* held = AddBomb(0, 0, 0, 40, 1, true);
  Arena.Flame[CellIndex(2, 2)] = FlameCentre;
  Hold({VK_RIGHT});
  // One step of 1.5 pixels still rounds to (2, 2), so the flame is met whether the check comes
  // before or after the move.
  Step(p);
  EXPECT_FALSE(p.Alive);
  EXPECT_EQ(p.OffsetX, 1.5L);
  EXPECT_EQ(p.BombsLeft, 1);
  // Compares the list's head with the pointer itself: the dead player's bomb must be the same
  // object, still first and still held.
  EXPECT_EQ(Bombs, held);
  EXPECT_TRUE(held->Trigger);
}

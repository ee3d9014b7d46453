// The way out of a bomb, cell by cell: a computer player lays a bomb only if it can be off
// every cell of its way out, as the player step moves it, more than its slack before that
// cell's blast comes.
#include <gtest/gtest.h>

#include "arena/arena.h"
#include "bots/Mind.h"
#include "bots/bots.h"
#include "monsters/Pathing.h"
#include "monsters/monsters.h"
#include "players/players.h"
#include "settings/settings.h"
#include "shell/shell.h"

namespace {
// A cross of floor in pillars, 7 x 5: row 2 and column 3. The player stands on (2, 2) with a
// wood on (1, 2), which its bomb would burn; its only way out is right through (3, 2), which
// a foreign bomb on (3, 0) of blast length 2 reaches after `fuse` frames.
class WayOut : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGame();
    SpeedFactor = 1;
    Settings.BombTime = 160;
    Arena.Width = 7;
    Arena.Height = 5;
    for (int x = 0; x < 7; ++x)
      for (int y = 0; y < 5; ++y)
        Arena.Terrain[CellIndex(x, y)] = y == 2 || x == 3 ? TerrainFloor : TerrainPillar;
    Arena.Terrain[CellIndex(1, 2)] = TerrainWood;
  }
  void TearDown() override { ResetGame(); }

  // The player on (2, 2) at `speed` pixels a frame, alone in the round.
  static TPlayer& Place(long double speed) {
    TPlayer& p = Players[0];
    p.X = 2, p.Y = 2, p.OffsetX = p.OffsetY = 0;
    p.Speed = speed;
    p.BombLength = 1;
    p.BombsLeft = 1;
    p.Alive = true;
    return p;
  }

  // Frames the player step takes to carry the player off (3, 2), walking right from (2, 2).
  static int FramesToLeaveTheWay(const TPlayer& p) {
    TPlayer walker = p;
    int frames = 0;
    while (RoundedCellX(walker) <= 3 && frames < 1000) MovePlayer(walker, 1, 0), ++frames;
    return frames;
  }

  // What the player at `level` makes of the arena in one look.
  static TBotMind LookedAt(const TPlayer& p, uint8_t level) {
    TBotMind mind;
    mind.Traits = BotTraits[level];
    LookAtArena(p, mind);
    return mind;
  }

  // Whether the player, looking at the arena, lays its bomb now.
  static bool Lays(const TPlayer& p, uint8_t level) { return LookedAt(p, level).Bomb; }

  // Whether the player, caught in a cross, runs right onto (3, 2) now.
  static bool RunsRight(const TPlayer& p, uint8_t level) {
    const TBotMind mind = LookedAt(p, level);
    return mind.RouteLength > 1 && mind.Route[1] == PadIndex(3, 2);
  }
};

// At every speed, for the levels that never bomb without a way out, the last fuse of the
// foreign bomb that leaves the player no more than its slack is not enough; one frame more is.
TEST_F(WayOut, NeedsMoreThanTheSlackOnEveryCellOfIt) {
  for (long double speed : {1.5L, 2.0L, 2.5L, 3.0L, 4.5L})
    for (uint8_t level : {BotNormal, BotHard}) {
      const TPlayer& p = Place(speed);
      const int tight = FramesToLeaveTheWay(p) + BotTraits[level].Margin;
      for (int fuse : {tight, tight + 1}) {
        ClearBombs();
        AddBomb(3, 0, 1, fuse, 2, false);
        EXPECT_EQ(Lays(p, level), fuse > tight) << "speed " << static_cast<double>(speed)
                                                << " level " << int{level} << " fuse " << fuse;
      }
    }
}

// A flight that cannot keep its slack still runs through a cell whose blast comes after it has
// left it, and never through one whose blast catches it on it: caught in a long fuse's row,
// the player may only get out down column 3, past (3, 2), which a short fuse on (3, 0) reaches.
TEST_F(WayOut, WithoutSlackStillLeavesEachCellBeforeItsBlast) {
  Arena.Terrain[CellIndex(1, 2)] = TerrainFloor;
  for (long double speed : {1.5L, 2.0L, 2.5L, 3.0L, 4.5L})
    for (uint8_t level : {BotNormal, BotHard}) {
      const TPlayer& p = Place(speed);
      const int leaves = FramesToLeaveTheWay(p);
      for (int fuse : {leaves, leaves + 1}) {
        ClearBombs();
        AddBomb(0, 2, 1, 1000, 6, false);
        AddBomb(3, 0, 1, fuse, 2, false);
        EXPECT_EQ(RunsRight(p, level), fuse > leaves)
            << "speed " << static_cast<double>(speed) << " level " << int{level} << " fuse "
            << fuse;
      }
    }
}

// Caught in a cross whose only way out runs past a monster, every level takes that way rather
// than wait for the blast; it never runs onto the monster's own cell.
TEST_F(WayOut, PastAMonsterRatherThanIntoTheBlast) {
  Arena.Terrain[CellIndex(1, 2)] = TerrainFloor;
  const struct {
    int MonsterX;
    bool Runs;
  } cases[] = {{4, true}, {3, false}};
  for (const auto& c : cases)
    for (uint8_t level : {BotEasy, BotNormal, BotHard}) {
      const TPlayer& p = Place(2.0L);
      ClearBombs();
      AddBomb(0, 2, 1, 60, 6, false);
      CreateMonsters();
      Monsters[0]->Place("monsters", 32, 32, c.MonsterX, 2, 0.5, 0);
      EXPECT_EQ(RunsRight(p, level), c.Runs)
          << "monster on " << c.MonsterX << " level " << int{level};
    }
}

// A bomb held by an opponent's trigger may go off at once: no way through its cross.
TEST_F(WayOut, NeverLeadsThroughAHeldBomb) {
  const TPlayer& p = Place(2.0L);
  AddBomb(3, 0, 1, 1000, 2, true);
  for (uint8_t level : {BotNormal, BotHard}) EXPECT_FALSE(Lays(p, level)) << int{level};
}
}  // namespace

// A player under MultiBomb lays a bomb on every cell it enters while it has bombs, and its
// trail shuts the way behind it: a sound computer player walks a way that leaves the trail
// behind in time, not the nearest way out that the trail then closes.
#include <gtest/gtest.h>

#include <string>

#include "arena/arena.h"
#include "bots/Curse.h"
#include "bots/Mind.h"
#include "bots/View.h"
#include "bots/bots.h"
#include "players/players.h"
#include "shell/shell.h"
#include "support/CleanGame.h"

namespace {
// An arena drawn row by row: '#' pillar, 'w' wood, '.' floor, '@' the player's floor cell.
struct TLayout {
  const char* Name;
  const char* Rows[7];
  int Bombs;            // bombs in hand when the curse comes
  int ForeignFuse = 0;  // with one: a foreign bomb of blast length 2 on (2, 4) with this fuse
};

void PrintTo(const TLayout& l, std::ostream* os) { *os << l.Name; }

// Three bombs from a corridor: right and down end in pockets the trail fills, left leads on
// round a corner out of the trail's crosses.
const TLayout Pockets = {
    "pockets",
    {"wwwwwwwww", "w...@..ww", "w.#w#.#ww", "w..ww.www", "wwwwwwwww", "wwwwwwwww", "wwwwwwwww"},
    3};
// Two bombs in open floor between pillars: every straight run stays in the trail's cross, a
// turn round a pillar leaves it.
const TLayout Open = {
    "open",
    {".........", ".#.#.#.#.", "....@....", ".#.#.#.#.", ".........", ".#.#.#.#.", "........."},
    2};
// Two bombs at the end of a dead end: the only way is back past the cell it stands on, and
// on round the corner before the trail goes off.
const TLayout DeadEnd = {
    "dead end",
    {"wwwwwwwww", "w@....www", "wwww.wwww", "wwww...ww", "wwwwwwwww", "wwwwwwwww", "wwwwwwwww"},
    2};

// Three bombs in a corridor that a foreign bomb's cross crosses: the trail bomb laid there goes
// off with it, long before its own fuse, and catches a player still walking on along the
// corridor; the way up and round the pillar is out of reach of that early blast.
const TLayout Chained = {
    "chained",
    {"w.....www", "w.#.#w#ww", "w@......w", "ww.wwwwww", "ww.wwwwww", "wwwwwwwww", "wwwwwwwww"},
    3,
    60};

class CursedWalk : public CleanGame, public ::testing::WithParamInterface<TLayout> {
 protected:
  // The arena of the layout, with the player on its '@' cell, cursed for `curse` frames.
  void Build(long double speed, uint8_t level, int curse) {
    SpeedFactor = 1;
    UsePlainStartValues();
    Arena.Width = 9, Arena.Height = 7;
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 9; ++x) {
        const char c = GetParam().Rows[y][x];
        Arena.Terrain[CellIndex(x, y)] = c == '#'   ? TerrainPillar
                                         : c == 'w' ? TerrainWood
                                                    : TerrainFloor;
        if (c == '@') Players[0].X = x, Players[0].Y = y;
      }
    TPlayer& p = Players[0];
    p.Alive = true;
    p.Speed = speed;
    p.BombLength = 1;
    p.BombsLeft = GetParam().Bombs;
    p.MultiBombTime = curse;
    if (GetParam().ForeignFuse > 0) AddBomb(2, 4, 1, GetParam().ForeignFuse, 2, false);
    BotSettings.Level[0] = level;
    StartComputerRound();
  }
  // One frame of the rules that matter here: the decision (unless the keys are given), the
  // step, flames and bombs.
  static void PlayFrame(bool decide = true) {
    if (decide) DecideComputerPlayers();
    StepPlayers(GatherFrameInput());
    UpdateArena();
    UpdateBombs();
    TakeBackBombs();
  }
  // The keys that walk the player along `route` from `at`, held still beside a burning cell.
  static uint8_t KeysAlong(const TPlayer& p, const int16_t* route, int n, int& at) {
    while (at < n && p.OffsetX == 0 && p.OffsetY == 0 && PadIndex(p.X, p.Y) == route[at]) ++at;
    if (at >= n) return 0;
    const int tx = botview::PadX(route[at]), ty = botview::PadY(route[at]);
    if (p.OffsetX != 0) return tx > p.X ? 8 : 4;
    if (p.OffsetY != 0) return ty > p.Y ? 2 : 1;
    if (Burning(tx, ty)) return 0;
    return tx > p.X ? 8 : tx < p.X ? 4 : ty > p.Y ? 2 : 1;
  }
};

// The walk planned at the curse's first frame, followed key by key with no look after it,
// outlives the trail it lays: the plan alone holds, not the looks that would mend it. The
// curse lasts until every bomb is down and ends before they go off.
TEST_P(CursedWalk, PlannedOnceHolds) {
  for (long double speed : {1.5L, 2.0L, 3.0L}) {
    ResetGame();
    Build(speed, BotHard, 120);
    const TPlayer& p = Players[0];
    static botview::TView view;
    botview::TPlanned trail;
    trail.Bomb[trail.Count++] = {p.X, p.Y, p.BombLength, botview::OwnFuse(p)};
    botview::MeasureMonsterSteps();
    botview::BuildView(p, trail, view);
    const botview::TPace pace = botview::PaceOf(p, BotTraits[BotHard].Margin);
    int16_t route[MaxRoute];
    const int n = PlanCursedWalk(p, view, PadIndex(p.X, p.Y), pace, route, MaxRoute);
    ASSERT_GT(n, GetParam().Bombs) << "speed " << static_cast<double>(speed);
    int at = 0;
    for (int frame = 0; frame < 400 && p.Alive; ++frame) {
      ComputerKeys[0] = KeysAlong(p, route, n, at);
      PlayFrame(false);
    }
    EXPECT_TRUE(p.Alive) << "speed " << static_cast<double>(speed);
  }
}

// Cursed for long enough to lay every bomb it holds, at slow and quick paces, the player is
// alive once the trail and the bombs laid after it have gone off, and it did lay them.
TEST_P(CursedWalk, OutrunsItsTrail) {
  for (long double speed : {1.5L, 2.0L, 3.0L})
    for (uint8_t level : {BotNormal, BotHard}) {
      ResetGame();
      Build(speed, level, 60);
      int laid = 0;
      for (int frame = 0; frame < 600 && Players[0].Alive; ++frame) {
        const int before = Players[0].BombsLeft;
        PlayFrame();
        laid += Players[0].BombsLeft < before;
      }
      EXPECT_TRUE(Players[0].Alive)
          << "speed " << static_cast<double>(speed) << " level " << int{level};
      EXPECT_GE(laid, GetParam().Bombs);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, CursedWalk, ::testing::Values(Pockets, Open, DeadEnd, Chained));
}  // namespace

// How a round's computer players end it when nobody is left to play well for: once every
// person who played in it is out, or, in a round no person plays in, once careful players of
// one level stand off in an open arena, where one bomb never corners anyone.
#include <algorithm>
#include <cstdint>

#include "arena/arena.h"
#include "bots/Mind.h"
#include "bots/bots.h"
#include "core/Clock.h"
#include "monsters/Pathing.h"
#include "players/players.h"

// With nobody left to play well for, computer players react late and see the others' bombs
// only when they are about to go off, so that the one who watches waits for a short fight,
// not a long standoff.
const TBotTraits FinishTraits = {30,    0,     0,  0, 4,  60,    100,  true,
                                 false, false, 10, 0, 20, false, false};

namespace {
uint8_t PeopleSeen = 0;   // slots played by a person in this round, by bit
bool Finishing = false;   // the computer players fight the round out
int32_t RoundFrames = 0;  // frames the computer players played in this round
int32_t StandoffAt = -1;  // RoundFrames when a standoff was broken; -1 none

// 1/60 s into a round no person plays in after which it counts as a standoff; after which it
// does once no wood is left; and how long a broken standoff may last before it is finished.
constexpr int32_t StandoffAfter = 3600, StandoffWoodless = 1800, StandoffFinishAfter = 900;

// By level: how late a player reacts (1/60 s between looks) and how late it sees the others'
// bombs once it breaks a standoff; each level keeps its edge over the one below.
const int32_t StandoffLook[4] = {1, 40, 30, 15};
const int32_t StandoffNotice[4] = {INT32_MAX, 15, 20, 35};

// Whether any wood is left on the arena.
bool WoodsLeft() {
  const int w = GridWidth(Arena), h = GridHeight(Arena);
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      if (Arena.Terrain[CellIndex(x, y)] == TerrainWood) return true;
  return false;
}

// Whether a round no person plays in has become a standoff: it has gone on long, or no wood is
// left to burn and it has gone on a while.
bool Standoff() {
  const int32_t t = RoundFrames * SpeedFactor;
  if (t >= StandoffAfter) return true;
  return t >= StandoffWoodless && t % 60 == 0 && !WoodsLeft();
}

// Whether slot `slot` is a living computer player and another living player plays its level or
// a higher one: a lone best keeps its care and its edge.
bool Matched(int slot) {
  if (ComputerLevel[slot] == BotOff || !Players[slot].Alive) return false;
  for (int i = 0; i < 4; ++i)
    if (i != slot && Players[i].Alive && ComputerLevel[i] >= ComputerLevel[slot]) return true;
  return false;
}

// A player breaks a standoff: it reacts and sees later, no longer keeps its ways out of the
// opponents' reach and hunts every opponent in full.
void BreakStandoff(TBotMind& m, uint8_t level) {
  TBotTraits& t = m.Traits;
  t.LookEvery = std::max(t.LookEvery, StandoffLook[level]);
  t.NoticeWithin = std::min(t.NoticeWithin, StandoffNotice[level]);
  t.Cautious = false, t.PauseOn = 0, t.BoldAfter = 0;
}

// Every matched computer player fights the round out.
void Finish(TBotMind minds[4]) {
  Finishing = true;
  for (int i = 0; i < 4; ++i)
    if (Matched(i)) minds[i].Traits = FinishTraits;
}
}  // namespace

void ForgetRoundWatch() { PeopleSeen = 0, Finishing = false, RoundFrames = 0, StandoffAt = -1; }

bool FinishingRound() { return Finishing; }

void WatchRound(TBotMind minds[4]) {
  bool peopleIn = false;
  int alive = 0;
  for (int i = 0; i < 4; ++i) {
    alive += Players[i].Alive;
    if (ComputerLevel[i] == BotOff && Players[i].Alive) PeopleSeen |= 1 << i, peopleIn = true;
  }
  ++RoundFrames;
  if (Finishing || peopleIn || alive < 2) return;
  if (PeopleSeen != 0) return Finish(minds);
  if (StandoffAt >= 0) {
    if ((RoundFrames - StandoffAt) * SpeedFactor >= StandoffFinishAfter) Finish(minds);
    return;
  }
  if (!Standoff()) return;
  StandoffAt = RoundFrames;
  for (int i = 0; i < 4; ++i)
    if (Matched(i)) BreakStandoff(minds[i], ComputerLevel[i]);
}

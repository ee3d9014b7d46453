// The computer players' frame: a look at the arena now and then, as the level's reaction
// delay allows, and every frame the key byte that walks the player along its route.
#include "bots/bots.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "arena/arena.h"
#include "bots/Mind.h"
#include "core/Clock.h"
#include "monsters/Pathing.h"
#include "platform/Random.h"
#include "players/players.h"

TBotSettings BotSettings;
uint8_t TakenOver[4];
TDecisionMeter DecisionMeter;

// Look, pause, careless, stray, margin, hunt, greed, sound, cautious, punishes, chain slack,
// bold after, notice within, knows the curses, merciful.
const TBotTraits BotTraits[4] = {
    // any player as the others reckon its way out
    {1, 0, 0, 0, 0, 0, 100, false, false, false, -1, 0, INT32_MAX, false, false},
    // easy: slow to react, slips, hardly hunts and never shuts anyone in, sees the others'
    // bombs late
    {24, 12, 0, 12, 4, 4, 100, true, false, false, -1, 0, 70, false, true},
    // normal: quick and sound, keeps clear of opponents, springs a chained trap only with room
    // to spare, knows the curses
    {4, 2, 0, 0, 10, 25, 100, true, true, false, 30, 0, INT32_MAX, true, false},
    // hard: looks every frame, keeps clear of opponents, hunts, punishes, springs chained
    // traps, grows bold, knows the curses
    {1, 0, 0, 0, 8, 60, 100, true, true, true, 10, 2700, INT32_MAX, true, false},
};
int32_t StillFor[4];

namespace {
TBotMind Minds[4];                           // one per slot
uint32_t BotState = 1;                       // the computer players' generator (xorshift, never 0)
int32_t LastX[4], LastY[4];                  // where each player stood in the last frame
long double LastOffsetX[4], LastOffsetY[4];  //

// Key bits of a player: Up, Down, Left, Right, Bomb, Trigger.
enum : uint8_t { KeyUp = 1, KeyDown = 2, KeyLeft = 4, KeyRight = 8, KeyBomb = 16, KeyTrigger = 32 };

// Cell (x, y) of a padded index.
int RouteX(int cell) { return cell / PadStride - 1; }
int RouteY(int cell) { return cell % PadStride - 1; }

// Whether the player stands square on a padded cell.
bool StandsOn(const TPlayer& p, int cell) {
  return p.OffsetX == 0 && p.OffsetY == 0 && PadIndex(p.X, p.Y) == cell;
}

// The keys that walk the player to cell (tx, ty), a neighbour of its cell or one of the two
// it stands between; square on it, none.
uint8_t KeysTo(const TPlayer& p, int tx, int ty) {
  if (p.OffsetX != 0) return tx > p.X ? KeyRight : KeyLeft;
  if (p.OffsetY != 0) return ty > p.Y ? KeyDown : KeyUp;
  if (tx > p.X) return KeyRight;
  if (tx < p.X) return KeyLeft;
  if (ty < p.Y) return KeyUp;
  if (ty > p.Y) return KeyDown;
  return 0;
}

// Whether some bomb of the player waits for its trigger.
bool HoldsBombs(const TPlayer& p) {
  for (const TBomb* b = Bombs; b; b = b->Next)
    if (b->Trigger && b->Owner == p.Index) return true;
  return false;
}

// Moves the route on past the cells the player stands on; whether it has come to its end.
bool FollowRoute(const TPlayer& p, TBotMind& m) {
  while (m.RouteAt < m.RouteLength && StandsOn(p, m.Route[m.RouteAt])) ++m.RouteAt;
  return m.RouteAt >= m.RouteLength && p.OffsetX == 0 && p.OffsetY == 0;
}

// The keys along the route: to its next cell, unless that one burns or cannot be entered now
// (then back to the cell the player is on); square on a cell at its end.
uint8_t WalkRoute(const TPlayer& p, const TBotMind& m) {
  int tx = RoundedCellX(p), ty = RoundedCellY(p);
  if (m.RouteAt < m.RouteLength) {
    int nx = RouteX(m.Route[m.RouteAt]), ny = RouteY(m.Route[m.RouteAt]);
    bool entering = nx != p.X || ny != p.Y;
    if (!Burning(nx, ny) && (!entering || p.OffsetX != 0 || p.OffsetY != 0 || Enterable(p, nx, ny)))
      tx = nx, ty = ny;
  }
  return KeysTo(p, tx, ty);
}

// One frame of one computer player: a look when its delay is over (sooner once it stands at
// the end of its route), then the keys along the route.
uint8_t DecideKeys(const TPlayer& p, TBotMind& m) {
  m.HeldFor = HoldsBombs(p) ? m.HeldFor + 1 : 0;
  ++m.Age;
  if (FollowRoute(p, m)) m.Wait = std::min(m.Wait, std::max(1, m.Traits.PauseOn / SpeedFactor));
  m.Bomb = m.Trigger = false;
  if (!m.Planned || --m.Wait <= 0) {
    LookAtArena(p, m);
    // A player that lays a bomb runs from it at once, whatever its reaction delay.
    m.Wait = m.Bomb ? 1 : std::max(1, m.Traits.LookEvery / SpeedFactor);
    m.Planned = true;
    FollowRoute(p, m);
  }
  uint8_t keys = WalkRoute(p, m);
  if (m.Bomb) keys |= KeyBomb;
  if (m.Trigger) keys |= KeyTrigger;
  return keys;
}

// A round starts with nobody seen standing yet, whatever the last round's players did: a
// round plays the same in a fresh process as after others.
void ForgetStillness() {
  std::fill(std::begin(StillFor), std::end(StillFor), 0);
  std::fill(std::begin(LastX), std::end(LastX), -1);
}

// Frames every player has stood where it stands now.
void WatchStillness() {
  for (int i = 0; i < 4; ++i) {
    const TPlayer& p = Players[i];
    bool same = p.X == LastX[i] && p.Y == LastY[i] && p.OffsetX == LastOffsetX[i] &&
                p.OffsetY == LastOffsetY[i];
    StillFor[i] = same && p.Alive ? StillFor[i] + 1 : 0;
    LastX[i] = p.X, LastY[i] = p.Y, LastOffsetX[i] = p.OffsetX, LastOffsetY[i] = p.OffsetY;
  }
}

// A fresh mind for a slot at `level`, with leanings of its own: how much it hunts, how much it
// wants the bonuses.
TBotMind MindAt(uint8_t level) {
  TBotMind m;
  m.Traits = BotTraits[level];
  m.Traits.HuntValue = m.Traits.HuntValue * (70 + BotRandom(61)) / 100;
  m.Traits.Greed = m.Traits.Greed * (70 + BotRandom(61)) / 100;
  return m;
}
}  // namespace

int32_t BotRandom(int32_t n) {
  BotState ^= BotState << 13;
  BotState ^= BotState >> 17;
  BotState ^= BotState << 5;
  return static_cast<int32_t>((static_cast<uint64_t>(BotState) * static_cast<uint32_t>(n)) >> 32);
}

uint8_t BotLevelOf(int slot) {
  uint8_t level = TakenOver[slot] != BotOff ? TakenOver[slot] : BotSettings.Level[slot];
  return std::min<uint8_t>(level, BotHard);
}

// The round's seed is the game generator's state once the arena and the monsters are placed;
// reading it draws nothing.
void StartComputerRound() {
  BotState = (RandSeed ^ 0x9E3779B9u) * 2654435761u;
  if (BotState == 0) BotState = 1;
  for (int i = 0; i < 4; ++i) {
    ComputerLevel[i] = BotLevelOf(i);
    ComputerKeys[i] = 0;
    Minds[i] = MindAt(ComputerLevel[i]);
  }
  ForgetStillness();
  ForgetRoundWatch();
}

void DecideComputerPlayers() {
  bool any = false;
  for (int i = 0; i < 4; ++i) any |= ComputerLevel[i] != BotOff;
  if (!any) return;
  const int64_t start = DecisionMeter.Clock ? DecisionMeter.Clock() : 0;
  WatchStillness();
  WatchRound(Minds);
  for (int i = 0; i < 4; ++i)
    if (ComputerLevel[i] != BotOff && Players[i].Alive) {
      ComputerKeys[i] = DecideKeys(Players[i], Minds[i]);
      ++DecisionMeter.Decisions;
    }
  if (DecisionMeter.Clock) DecisionMeter.Nanos += DecisionMeter.Clock() - start;
}

void TakeOverSlots(uint8_t mask) {
  for (int i = 0; i < 4; ++i) {
    if (!(mask & (1 << i)) || ComputerLevel[i] != BotOff) continue;
    TakenOver[i] = std::clamp<uint8_t>(BotSettings.TakeOverLevel, BotEasy, BotHard);
    ComputerLevel[i] = TakenOver[i];
    ComputerKeys[i] = 0;
    Minds[i] = MindAt(TakenOver[i]);
    if (FinishingRound()) Minds[i].Traits = FinishTraits;
  }
}

void EndTakeOvers() { std::fill(std::begin(TakenOver), std::end(TakenOver), BotOff); }

void ResetBots() {
  BotSettings = TBotSettings{};
  EndTakeOvers();
  for (TBotMind& m : Minds) m = TBotMind{};
  ForgetStillness();
  ForgetRoundWatch();
  DecisionMeter = TDecisionMeter{};
  BotState = 1;
}

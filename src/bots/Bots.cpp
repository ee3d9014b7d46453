// The computer players' frame: a look at the arena now and then, as the level's reaction
// delay allows, and every frame the key byte that walks the player towards its goal cell.
#include "bots/bots.h"

#include <algorithm>
#include <iterator>

#include "bots/Mind.h"
#include "core/Clock.h"
#include "platform/Random.h"
#include "players/players.h"

TBotSettings BotSettings;
uint8_t TakenOver[4];

const TBotTraits BotTraits[4] = {
    {1, 0, 0, 0, 0, 0, false},    // any player as the others reckon its way out: no slack
    {24, 6, 8, 0, 10, 1, false},  // easy: slow to react, slips, sometimes bombs without a way out
    {6, 0, 40, 6, 25, 1, false},  // normal
    {1, 0, 0, 12, 40, 1, true},   // hard: looks every frame, keeps well clear, hunts
};

namespace {
TBotMind Minds[4];      // one per slot
uint32_t BotState = 1;  // the computer players' generator (xorshift, never 0)

// Key bits of a player: Up, Down, Left, Right, Bomb, Trigger.
enum : uint8_t { KeyUp = 1, KeyDown = 2, KeyLeft = 4, KeyRight = 8, KeyBomb = 16, KeyTrigger = 32 };

// Between two cells the player first squares up on its rounded cell unless the goal lies
// along the way it is going; square on a cell it steps straight towards the goal.
uint8_t KeysToward(const TPlayer& p, int gx, int gy) {
  const int cx = RoundedCellX(p), cy = RoundedCellY(p);
  if (p.OffsetX != 0) return (gy == cy ? gx : cx) > p.X ? KeyRight : KeyLeft;
  if (p.OffsetY != 0) return (gx == cx ? gy : cy) > p.Y ? KeyDown : KeyUp;
  if (gx > cx) return KeyRight;
  if (gx < cx) return KeyLeft;
  if (gy < cy) return KeyUp;
  if (gy > cy) return KeyDown;
  return 0;
}

// One frame of one computer player: a look when its delay is over, else the last goal; never
// a step into a cell it sees burning.
uint8_t DecideKeys(const TPlayer& p, TBotMind& m, const TBotTraits& t) {
  TBotChoice c{m.GoalX, m.GoalY, false, false};
  if (!m.Planned || --m.Wait <= 0) {
    c = LookAtArena(p, t);
    m.Wait = std::max(1, t.LookEvery / SpeedFactor);
    m.Planned = true;
  }
  if (Burning(c.GoalX, c.GoalY)) c.GoalX = RoundedCellX(p), c.GoalY = RoundedCellY(p);
  m.GoalX = static_cast<int16_t>(c.GoalX);
  m.GoalY = static_cast<int16_t>(c.GoalY);
  uint8_t keys = KeysToward(p, c.GoalX, c.GoalY);
  if (c.Bomb) keys |= KeyBomb;
  if (c.Trigger) keys |= KeyTrigger;
  return keys;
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
  for (int i = 0; i < 4; ++i) {
    ComputerLevel[i] = BotLevelOf(i);
    ComputerKeys[i] = 0;
    Minds[i] = TBotMind{};
  }
  BotState = (RandSeed ^ 0x9E3779B9u) * 2654435761u;
  if (BotState == 0) BotState = 1;
}

void DecideComputerPlayers() {
  for (int i = 0; i < 4; ++i)
    if (ComputerLevel[i] != BotOff && Players[i].Alive)
      ComputerKeys[i] = DecideKeys(Players[i], Minds[i], BotTraits[ComputerLevel[i]]);
}

void TakeOverSlots(uint8_t mask) {
  for (int i = 0; i < 4; ++i) {
    if (!(mask & (1 << i)) || ComputerLevel[i] != BotOff) continue;
    TakenOver[i] = std::clamp<uint8_t>(BotSettings.TakeOverLevel, BotEasy, BotHard);
    ComputerLevel[i] = TakenOver[i];
    ComputerKeys[i] = 0;
    Minds[i] = TBotMind{};
  }
}

void EndTakeOvers() { std::fill(std::begin(TakenOver), std::end(TakenOver), BotOff); }

void ResetBots() {
  BotSettings = TBotSettings{};
  EndTakeOvers();
  for (TBotMind& m : Minds) m = TBotMind{};
  BotState = 1;
}

#pragma once
// Pieces shared by the computer players' frame loop and their decision.
#include <cstdint>

struct TPlayer;

// What one computer player carries from frame to frame.
struct TBotMind {
  int32_t Wait = 0;      // frames until it looks at the arena again (its reaction delay)
  int16_t GoalX = -1;    // the neighbouring cell (or its own) it is heading for; -1 none
  int16_t GoalY = -1;    //
  bool Planned = false;  // it has looked at the arena in this round
};

// How a level plays: reaction delay, mistakes and aggression.
struct TBotTraits {
  int32_t LookEvery;   // reaction delay: 1/60 s between two looks at the arena
  int32_t CarelessIn;  // one bomb in this many is laid without a way out; 0 never
  int32_t StrayIn;     // one look in this many takes a random open step; 0 never
  int32_t Margin;      // 1/60 s of slack it keeps between itself and a blast
  int32_t HuntValue;   // worth of an opponent in the cross of a bomb it could lay
  int32_t ChaseValue;  // worth of walking towards the nearest opponent
  bool Cautious;       // lays a bomb only with a way out that opponents' bombs cannot block
};
extern const TBotTraits BotTraits[4];  // by level; entry 0 reckons an opponent's way out

// The computer players' own generator: 0..n-1, never the game's Random.
int32_t BotRandom(int32_t n);

// A look at the arena: where `player` heads next (its goal cell) and whether it lays a bomb
// or fires its held ones now.
struct TBotChoice {
  int GoalX, GoalY;  // its own rounded cell or a neighbour
  bool Bomb;         // lay a bomb on its cell now
  bool Trigger;      // fire its held bombs now
};
TBotChoice LookAtArena(const TPlayer& player, const TBotTraits& traits);
// Whether a cell of the arena holds a live flame now.
bool Burning(int x, int y);

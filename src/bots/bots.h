#pragma once
// Computer players: which slots the computer drives, and the key byte it gives each of them
// once per frame, worked out from the arena, the bombs, the players and the monsters.
#include <cstdint>

// Levels of a computer player; 0 leaves the slot to a person or a remote machine.
enum : uint8_t { BotOff = 0, BotEasy = 1, BotNormal = 2, BotHard = 3 };

// What our own computer-player file holds (the game's settings record knows nothing of it).
struct TBotSettings {
  uint8_t Level[4] = {};              // per slot: BotOff, or the level the computer plays it at
  bool TakeOver = true;               // a server hands the slots of a member who left over
  uint8_t TakeOverLevel = BotNormal;  // the level of such a slot
};
extern TBotSettings BotSettings;  // as read at start-up and written by the options dialog
extern uint8_t TakenOver[4];      // level of slots taken over in this match; BotOff none

// The level of the computer driving `slot` in the rounds of this match: a take-over, else
// the settings; BotOff for a person or a remote machine.
uint8_t BotLevelOf(int slot);
// Round setup: every computer slot's level for the round, and a fresh generator of their
// own seeded from the round's seed, so that the game's generator draws exactly as before.
void StartComputerRound();
// Once per playing frame, before the players' step: the key byte of every living computer
// player. Does nothing, and draws nothing, when no slot is computer-driven. Once every person
// who played in the round is out, the computer players give up their care and finish it.
void DecideComputerPlayers();
// What the decisions cost, for a benchmark that sets a clock (nanoseconds); the game sets none
// and pays nothing. With a clock, DecideComputerPlayers adds up its time and its decisions.
struct TDecisionMeter {
  int64_t (*Clock)() = nullptr;  // a monotonic clock in nanoseconds, or none
  int64_t Nanos = 0;             // time spent deciding
  int64_t Decisions = 0;         // decisions made: one per living computer player per frame
};
extern TDecisionMeter DecisionMeter;
// Hands the slots of `mask` (bit i: slot i) to the computer at the take-over level for the
// rest of the match, from the next frame on; a slot already computer-driven keeps its level.
void TakeOverSlots(uint8_t mask);
// A new match: no slot is taken over any more.
void EndTakeOvers();
// Every global of the module back to its start-up state.
void ResetBots();

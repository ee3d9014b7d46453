#pragma once
// Seeded rounds of a line-up of computer players and stand-ins, played headless as the
// simulator plays them, with what happened in each round recorded.
#include <cstdint>
#include <string>
#include <vector>

#include "match/SuddenDeathOption.h"

// How a seat is played: h hard, n normal, e easy (the computer), s a person who stands
// still, r a person who walks at random, x an empty slot.
inline constexpr const char* SeatLetters = "hnesrx";

// Names of the BonusCounts entries (Power .. Monster) and of the BonusTimes ones (Trigger ..
// Monster), as the command line and the table spell them.
extern const char* const BonusNames[12];
extern const char* const PowerNames[9];

// What to play: the line-up, the arena and how long.
struct TRoundsPlan {
  std::string Settings;          // the settings record to start from
  std::string Lineup;            // four seat letters, slot 1 first
  uint32_t Seed = 1;             // the game generator's seed of the first match
  int Rounds = 200;              // rounds to play
  int RoundsPerMatch = 10;       // each match of this many rounds has the next seed
  int CutOff = 18000;            // frames after which a round still running counts as not over
  int Width = 0, Height = 0;     // the arena's size; 0 keeps the settings'
  int Woods = -1;                // woods; -1 keeps the settings'
  int Monsters = -2;             // MonsterCount (-1 none); -2 keeps the settings'
  std::vector<int> WholePowers;  // BonusTimes entries every player has all round
  std::vector<std::pair<int, int>> Bonuses;  // BonusCounts entries set: (index, count)
  TSuddenDeathOption SuddenDeath;            // whether and when long rounds close in
};

// How a player left a round.
enum : uint8_t {
  LeftAlive = 0,  // alive at the end
  LeftOwnBomb,    // its own bomb, while free to act
  LeftFrozen,     // its own bomb while frozen, or within 2 s after
  LeftMultiBomb,  // its own bomb while under MultiBomb, or within 2 s after
  LeftOpponent,   // an opponent's bomb
  LeftMonster,    // a monster or a player in Monster form
  LeftCrushed,    // a pillar of sudden death
  LeftKinds
};

// One round as it went.
struct TRoundRecord {
  int32_t Match, Round;  // which match of the plan, which round in it
  int8_t Winner;         // slot that scored; -1 all dead; -2 not over at the cut-off
  int32_t Frames;        // playing frames
  uint8_t Left[4];       // how each slot left the round (LeftAlive for empty slots)
  int16_t Bonuses[4];    // bonuses each slot took
  int16_t IntoFlame[4];  // steps onto a cell that burned when the computer player decided
  int32_t Decisions;     // frames of living computer players (one decision each)
  int32_t PeopleGoneAt;  // playing frame after which no stand-in for a person lived; -1 when
                         // one lived to the end or the line-up has none
};

// Checks a plan; an error text, empty when fine.
std::string CheckPlan(const TRoundsPlan& plan);
// Plays match `match` of the plan (its seed is Seed + match) from a fresh game.
std::vector<TRoundRecord> PlayMatchOf(const TRoundsPlan& plan, int match);
// Every match of the plan, in order.
std::vector<TRoundRecord> PlayPlan(const TRoundsPlan& plan);
// The matches a plan holds.
int MatchesOf(const TRoundsPlan& plan);

#pragma once
// Seeded rounds of computer players on the shipped arena, played headless as the simulator
// plays them, with what happened in them tallied.
#include <cstdint>
#include <string>

// Who plays, where and how long.
struct TMatchPlan {
  uint8_t Levels[4];      // computer level per slot; 0 leaves the slot out
  uint32_t Seed;          // the game generator's seed
  int Rounds;             // rounds to play
  bool Monsters = false;  // the shipped monsters, else none
  int RoundCap = 20000;   // frames after which a round still running is cut off
};

// What the rounds came to.
struct TTally {
  int Rounds = 0;         // rounds played
  int Won[4] = {};        // rounds each slot won
  int NoWinner = 0;       // rounds in which every player died
  int CutOff = 0;         // rounds still running at the cap
  int OwnBomb[4] = {};    // deaths in the flames of the player's own bomb while free to act
  int Cursed[4] = {};     // the same while frozen or laying bombs under MultiBomb
  int IntoFlame[4] = {};  // steps onto a cell that was burning when the player decided
  int64_t Frames = 0;     // playing frames
  int64_t Decisions = 0;  // frames of living computer players (one decision each)
};

// Plays the plan from a fresh game.
TTally PlayRounds(const TMatchPlan& plan);
// One line of a table: the plan's levels, seed and what happened.
std::string Describe(const TMatchPlan& plan, const TTally& t);

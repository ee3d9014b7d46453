#pragma once
// The strength table of a line-up's rounds.
#include <string>
#include <vector>

#include "Rounds.h"

// What the rounds came to, per seat and in all.
struct TSummary {
  int Rounds = 0, Draws = 0, NotOver = 0;
  int Wins[4] = {}, Left[4][LeftKinds] = {}, Bonuses[4] = {};
  double MedianSeconds = 0;  // median length of the rounds that ended
};
TSummary Summarise(const std::vector<TRoundRecord>& records, int fps);
// The table as text.
std::string FormatTable(const TRoundsPlan& plan, const TSummary& s, int fps);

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
  // Rounds the computer players played on alone after the last stand-in for a person died:
  // how many, how many of them reached the cut-off, and how long they went on (median, the
  // time within which nine in ten were over, the longest).
  int Orphaned = 0, OrphanedNotOver = 0;
  double OrphanedMedianSeconds = 0, OrphanedNinetySeconds = 0, OrphanedLongestSeconds = 0;
};
TSummary Summarise(const std::vector<TRoundRecord>& records, int fps);
// The table as text.
std::string FormatTable(const TRoundsPlan& plan, const TSummary& s, int fps);

/*
 * Turns the records of played rounds into printed text in two steps. Summarise goes through the
 * records once, adding up wins, exits and bonuses per slot and collecting round lengths in frames,
 * then reduces those lengths to seconds. FormatTable prints that summary together with the plan's
 * line-up and changed settings. Both steps need the same fps, since the records and the cut-off
 * count frames.
 */
#include "Table.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {
// The median of some frame counts, in seconds; 0 for none.
double MedianSeconds(std::vector<int32_t> frames, int fps) {
  if (frames.empty()) return 0;
  // Sorts a copy, since the list is passed by value; the caller's order stays as it was.
  std::sort(frames.begin(), frames.end());
  size_t n = frames.size();
  // An even count takes the mean of the middle two: 600 and 900 frames give 750, or 12.5 s at 60
  // fps. Dividing by 2.0 keeps a half frame.
  double median = n % 2 ? frames[n / 2] : (frames[n / 2 - 1] + frames[n / 2]) / 2.0;
  return median / fps;
}
}  // namespace

TSummary Summarise(const std::vector<TRoundRecord>& records, int fps) {
  TSummary s;
  std::vector<int32_t> lengths, orphaned;
  for (const TRoundRecord& r : records) {
    ++s.Rounds;
    if (r.Winner >= 0) ++s.Wins[r.Winner];
    if (r.Winner == -1) ++s.Draws;
    if (r.Winner == -2) ++s.NotOver;
    // A round stopped at the cut-off has no true length, so it stays out of this median.
    if (r.Winner != -2) lengths.push_back(r.Frames);
    for (int i = 0; i < 4; ++i) ++s.Left[i][r.Left[i]], s.Bonuses[i] += r.Bonuses[i];
    if (r.PeopleGoneAt < 0) continue;
    ++s.Orphaned;
    if (r.Winner == -2) ++s.OrphanedNotOver;
    // Rounds that reached the cut-off do count here, with their time up to it.
    orphaned.push_back(r.Frames - r.PeopleGoneAt);
  }
  s.MedianSeconds = MedianSeconds(lengths, fps);
  s.OrphanedMedianSeconds = MedianSeconds(orphaned, fps);
  if (!orphaned.empty()) {
    std::sort(orphaned.begin(), orphaned.end());
    // The smallest length that covers at least nine tenths of the rounds: of 10 it is index 89 /
    // 10 = 8, the ninth; of 1 it is index 0.
    s.OrphanedNinetySeconds = orphaned[(orphaned.size() * 9 - 1) / 10] / double(fps);
    s.OrphanedLongestSeconds = orphaned.back() / double(fps);
  }
  return s;
}

namespace {
const char* SeatName(char seat) {
  switch (seat) {
    case 'h':
      return "hard";
    case 'n':
      return "normal";
    case 'e':
      return "easy";
    case 's':
      return "still";
    case 'r':
      return "random";
    default:
      return "-";
  }
}

// What the plan changes in the settings, as the command line says it.
std::string Changes(const TRoundsPlan& plan) {
  // Values that keep the settings' own (0 for the width, -1 for woods, -2 for monsters) print
  // nothing.
  std::ostringstream o;
  if (plan.Width > 0) o << ", arena " << plan.Width << "x" << plan.Height;
  if (plan.Woods >= 0) o << ", " << plan.Woods << " woods";
  if (plan.Monsters == -1) o << ", no monsters";
  if (plan.Monsters >= 0) o << ", " << plan.Monsters + 1 << " monsters";
  for (int k : plan.WholePowers) o << ", " << PowerNames[k] << " all round";
  for (auto [k, count] : plan.Bonuses) o << ", " << BonusNames[k] << "=" << count;
  if (plan.SuddenDeath.Given)
    o << ", sudden death after " << plan.SuddenDeath.AfterSeconds << " s, a pillar every "
      << plan.SuddenDeath.EveryFrames << " frames";
  return o.str();
}

// A share of a whole, in percent.
double Percent(int part, int whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }
}  // namespace

std::string FormatTable(const TRoundsPlan& plan, const TSummary& s, int fps) {
  std::ostringstream o;
  char line[160];
  // Rounds with a winner, the base for each seat's win share; draws and unfinished rounds would
  // lower it.
  const int decided = s.Rounds - s.Draws - s.NotOver;
  std::snprintf(line, sizeof line, "line-up %s: %d rounds from seed %u, cut-off %.0f s",
                plan.Lineup.c_str(), s.Rounds, plan.Seed, plan.CutOff / double(fps));
  // The changes go straight to the stream because repeated options can make them longer than the
  // line buffer.
  o << line << Changes(plan) << "\n";
  o << "| seat | plays | wins | % of won rounds | own bomb | own bomb, frozen "
       "| own bomb, MultiBomb | opponent's bomb | monster | crushed | bonuses |\n"
       "|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (int i = 0; i < 4; ++i) {
    // Empty slots get no row, but the others keep their slot number.
    if (plan.Lineup[i] == 'x') continue;
    std::snprintf(line, sizeof line, "| %d | %s | %d | %.1f | %d | %d | %d | %d | %d | %d | %d |\n",
                  i + 1, SeatName(plan.Lineup[i]), s.Wins[i], Percent(s.Wins[i], decided),
                  s.Left[i][LeftOwnBomb], s.Left[i][LeftFrozen], s.Left[i][LeftMultiBomb],
                  s.Left[i][LeftOpponent], s.Left[i][LeftMonster], s.Left[i][LeftCrushed],
                  s.Bonuses[i]);
    o << line;
  }
  std::snprintf(line, sizeof line,
                "rounds won %d, draws (all dead) %d, not over %d (%.1f %%), median round %.1f s\n",
                decided, s.Draws, s.NotOver, Percent(s.NotOver, s.Rounds), s.MedianSeconds);
  o << line;
  if (s.Orphaned > 0) {
    std::snprintf(line, sizeof line,
                  "after the last person died: %d rounds, median %.1f s, 90 %% within %.1f s, "
                  "longest %.1f s, not over %d\n",
                  s.Orphaned, s.OrphanedMedianSeconds, s.OrphanedNinetySeconds,
                  s.OrphanedLongestSeconds, s.OrphanedNotOver);
    o << line;
  }
  return o.str();
}

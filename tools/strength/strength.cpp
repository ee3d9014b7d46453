// orbafulm-strength: plays seeded rounds of a line-up of computer players (and stand-ins for
// people) headless and prints how they went: wins, draws, rounds not over, round lengths,
// deaths by cause and bonuses taken.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Rounds.h"
#include "Table.h"
#include "match/Match.h"
#include "match/Script.h"
#include "platform/Platform.h"
#include "shell/shell.h"

namespace {
constexpr const char* Usage =
    "usage: orbafulm-strength --lineup SEATS [--rounds N] [--seed N] [--settings FILE]\n"
    "         [--per-match N] [--minutes M] [--arena WxH] [--woods N] [--monsters N|off]\n"
    "         [--whole POWER]... [--bonus NAME=N]... [--sudden-death S[:K]] [--jobs J]\n"
    "  SEATS: four of h (hard), n (normal), e (easy), s (stands still), r (walks at random),\n"
    "  x (empty); POWER: trigger bomblive bombclip godmode noclip multibomb monster;\n"
    "  NAME: power bomb trigger speed bomblive bombclip godmode freeze noclip showmap\n"
    "  multibomb monster";

// Prints to stderr, so stdout carries only the table, and returns the exit status for main to pass
// on.
int Fail(const std::string& message) {
  std::fprintf(stderr, "orbafulm-strength: %s\n", message.c_str());
  return 2;
}

// Index of a name in a list; -1 when not there.
template <size_t N>
int IndexOf(const char* const (&names)[N], const std::string& name) {
  // N comes from the array's type, so the search follows the list's size by itself.
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<int>(i);
  return -1;
}

// A whole number of at most `max`, or an error.
std::string Number(const std::string& key, const std::string& text, uint64_t max, int& out) {
  // The limits callers pass all fit an int, so the cast below loses nothing. On an error `out`
  // keeps its old value.
  uint64_t v;
  if (!ParseDecimal(text, max, v))
    return key + " needs a whole number up to " + std::to_string(max);
  out = static_cast<int>(v);
  return "";
}

struct TCommand {
  TRoundsPlan Plan;
  int Jobs = 1;
  int Minutes = 5;
};

// One option and its value.
std::string ReadOption(const std::string& key, const std::string& value, TCommand& c) {
  // An empty text means success. The returns with a comma store the value first and then give back
  // that empty text. Repeating an option replaces its value, except for --whole and --bonus, which
  // add to their lists.
  TRoundsPlan& p = c.Plan;
  int n = 0;
  if (key == "--lineup") return p.Lineup = value, "";
  if (key == "--settings") return p.Settings = value, "";
  if (key == "--rounds") return Number(key, value, 1000000, p.Rounds);
  if (key == "--per-match") return Number(key, value, 1000000, p.RoundsPerMatch);
  if (key == "--minutes") return Number(key, value, 1000, c.Minutes);
  if (key == "--jobs") return Number(key, value, 64, c.Jobs);
  if (key == "--woods") return Number(key, value, 2500, p.Woods);
  if (key == "--sudden-death") return ParseSuddenDeathOption(value, p.SuddenDeath);
  // Read apart from the others because a seed can use all 32 bits, more than the int that Number
  // fills.
  if (key == "--seed") {
    uint64_t v;
    if (!ParseDecimal(value, 4294967295u, v)) return "--seed needs 0..4294967295";
    p.Seed = static_cast<uint32_t>(v);
    return "";
  }
  if (key == "--monsters") {
    if (value == "off") return p.Monsters = -1, "";
    std::string e = Number(key, value, 100, n);
    // "--monsters 3" stores 2, and "--monsters 0" stores -1, the same as "off".
    p.Monsters = n - 1;  // MonsterCount + 1 monsters come
    return e;
  }
  if (key == "--arena") {
    size_t x = value.find('x');
    if (x == std::string::npos) return "--arena needs WxH";
    if (std::string e = Number(key, value.substr(0, x), 50, p.Width); !e.empty()) return e;
    if (std::string e = Number(key, value.substr(x + 1), 50, p.Height); !e.empty()) return e;
    // Zero passes Number but means "keep the settings'" in the plan, so it is refused here:
    // "13x11" is accepted, "0x11" is not.
    return p.Width > 0 && p.Height > 0 ? "" : "--arena needs sides of 1..50";
  }
  if (key == "--whole") {
    int k = IndexOf(PowerNames, value);
    // Entry 6 has a name in the list but is refused like an unknown one.
    if (k < 0 || k == 6) return "--whole: unknown power " + value;
    return p.WholePowers.push_back(k), "";
  }
  if (key == "--bonus") {
    size_t eq = value.find('=');
    // Without an "=" the whole value is looked up; the next line then reports the missing count.
    int k = IndexOf(BonusNames, value.substr(0, eq));
    if (eq == std::string::npos || k < 0) return "--bonus needs NAME=N";
    if (std::string e = Number(key, value.substr(eq + 1), 2500, n); !e.empty()) return e;
    return p.Bonuses.push_back({k, n}), "";
  }
  return "unknown option " + key;
}

std::string ParseCommand(int argc, char** argv, TCommand& c) {
  // Set before the options are read, so that --settings can replace it.
  c.Plan.Settings = OF_SHIPPED_SETTINGS;
  // Options come in pairs of key and value, hence the step of two; a key left alone at the end is
  // an error.
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) return std::string(argv[i]) + " needs a value";
    if (std::string e = ReadOption(argv[i], argv[i + 1], c); !e.empty()) return e;
  }
  if (c.Plan.Lineup.empty()) return Usage;
  if (c.Jobs < 1) return "--jobs needs at least 1";
  return CheckPlan(c.Plan);
}

// Frames per second of the settings record, as its load sets them.
int FramesPerSecond() { return Menu.Fps15 ? 15 : Menu.Fps30 ? 30 : 60; }

// The matches of the plan shared out over `jobs` processes, each sending its records back
// through a pipe; the records come back in the plan's order.
std::vector<TRoundRecord> PlayInParallel(const TRoundsPlan& plan, int jobs) {
  std::vector<int> pipes;
  std::vector<pid_t> children;
  for (int j = 0; j < jobs; ++j) {
    int fd[2];
    // If a pipe or fork fails, the workers already started still play only their own share. The
    // missing matches then show up in main's count of records.
    if (pipe(fd) != 0) break;
    pid_t pid = fork();
    if (pid == 0) {
      close(fd[0]);
      // Worker j takes every jobs-th match: with 3 jobs and 7 matches, worker 0 plays 0, 3 and 6,
      // worker 1 plays 1 and 4, worker 2 plays 2 and 5. The raw bytes of a record can be sent
      // because both ends are the same program.
      for (int m = j; m < MatchesOf(plan); m += jobs)
        for (const TRoundRecord& r : PlayMatchOf(plan, m))
          if (write(fd[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(1);
      // _exit skips the exit handlers and the flushing of stdio buffers the child inherited from
      // its parent.
      _exit(0);
    }
    // The parent must drop its write end, or its reads would never see the end of the pipe. Doing
    // so before the next fork also keeps later workers from inheriting it.
    close(fd[1]);
    if (pid < 0) {
      close(fd[0]);
      break;
    }
    pipes.push_back(fd[0]);
    children.push_back(pid);
  }
  std::vector<TRoundRecord> all;
  // Pipes are emptied one after another; a later worker whose pipe is full just waits its turn.
  for (int fd : pipes) {
    TRoundRecord r;
    while (read(fd, &r, sizeof r) == static_cast<ssize_t>(sizeof r)) all.push_back(r);
    close(fd);
  }
  // Waiting comes after reading, as a worker blocked on a full pipe could not exit.
  for (pid_t pid : children) waitpid(pid, nullptr, 0);
  // Records arrive grouped by worker (matches 0, 3, 6, 1, 4, ...), so they are put back in the
  // order of the plan.
  std::sort(all.begin(), all.end(), [](const TRoundRecord& a, const TRoundRecord& b) {
    return a.Match != b.Match ? a.Match < b.Match : a.Round < b.Round;
  });
  return all;
}
}  // namespace

int main(int argc, char** argv) {
  TCommand c;
  if (std::string e = ParseCommand(argc, argv, c); !e.empty()) return Fail(e);
  static TNullPlatform nulls;
  nulls.Install();
  // Loaded before any worker starts, so a bad settings record is reported once, and the frame rate
  // is known for the cut-off.
  if (std::string e = LoadMatch(c.Plan.Settings, c.Plan.Seed); !e.empty()) return Fail(e);
  const int fps = FramesPerSecond();
  // The default of 5 minutes gives 5 * 60 * 60 = 18000 frames at 60 fps.
  c.Plan.CutOff = c.Minutes * 60 * fps;
  std::vector<TRoundRecord> records =
      c.Jobs > 1 ? PlayInParallel(c.Plan, c.Jobs) : PlayPlan(c.Plan);
  // The exit states of workers are not looked at; a worker that stopped early is noticed by its
  // missing records.
  if (static_cast<int>(records.size()) != c.Plan.Rounds) return Fail("a worker failed");
  std::fputs(FormatTable(c.Plan, Summarise(records, fps), fps).c_str(), stdout);
  return 0;
}

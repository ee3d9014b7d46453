#pragma once
// A scripted match as a server plays it: the one driver of the simulator, the frame dumper and
// the window's --input.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "match/Script.h"

// Loads the settings record from `path` as the game does and seeds the generator. Returns an
// error text, empty when fine.
std::string LoadMatch(const std::string& path, uint32_t seed);
// LoadMatch, then the server role with a send on every frame.
std::string PrepareMatch(const std::string& path, uint32_t seed);

// A match driven by a script, one timer tick at a time.
class TScriptedMatch {
 public:
  explicit TScriptedMatch(const std::vector<TScriptLine>& script) : script_(script) {}
  // Start, then Enter: the first round is on.
  void Start();
  // The script's keys for this tick, Enter if a round has ended, then the timer tick.
  void Tick();
  // Enter, if a round has ended: a window, whose frame timer stops with the round, presses it
  // as soon as the tick is over rather than on the next one.
  void EnterIfWaiting();
  int64_t Rounds() const { return rounds_; }  // rounds started by Enter
  int64_t Ticks() const { return ticks_; }    // timer ticks run

 private:
  const std::vector<TScriptLine>& script_;
  size_t next_ = 0;  // first script line not applied yet
  int64_t rounds_ = 0, ticks_ = 0;
};

// Start, Enter, then `frames` ticks driven by the script (Enter again whenever a round has
// ended). `afterTick` runs after every tick with its index. Returns the rounds started by Enter.
int64_t PlayMatch(const std::vector<TScriptLine>& script, int64_t frames,
                  const std::function<void(int64_t)>& afterTick);
// Holds the keys and key bytes of the script lines from `next` on that start at `frame`.
void ApplyScript(const std::vector<TScriptLine>& lines, size_t& next, int64_t frame);
// Reads a script file; an error text, empty when fine.
std::string LoadScript(const std::string& path, std::vector<TScriptLine>& script);
// The closing line: frames=N rounds=R scores=a,b,c,d messages=M us_per_tick=T.
void PrintSummary(int64_t frames, int64_t rounds, int64_t messages, double usPerTick);

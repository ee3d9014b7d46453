// The computer players' decisions: microseconds per computer player per frame, in seeded
// matches of four computer players on the shipped arena and on the largest one.
#include "bots/bots.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchMain.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "players/players.h"
#include "settings/settings.h"
#include "shell/shell.h"

namespace {
TNullPlatform Nulls;

// The shipped settings with four computer players of `level`, seeded.
void LoadShipped(uint8_t level) {
  Nulls.Install();
  ResetGame();
  ReadSettingsFile(std::string(OF_SOURCE_DIR) + "/assets/fulm.ini", Settings);
  Choose60Fps();
  for (uint8_t& l : BotSettings.Level) l = level;
  RandSeed = 1;
}

// Each iteration is one frame: the decisions of every living computer player are timed, then
// the frame is played off the clock. The time reported is per computer player.
void TimeDecisions(benchmark::State& state) {
  StartMatch();
  WindowKeyPress(VK_RETURN);
  int64_t decisions = 0;
  for (auto _ : state) {
    if (Waiting) WindowKeyPress(VK_RETURN);
    int living = 0;
    for (const TPlayer& p : Players) living += p.Alive;
    auto start = std::chrono::steady_clock::now();
    DecideComputerPlayers();
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count() /
                           (living > 0 ? living : 1));
    decisions += living;
    FrameTick();
  }
  state.counters["decisions"] = static_cast<double>(decisions);
}

// Arena side (0: the shipped 21 x 15) and level.
void BM_Decision(benchmark::State& state) {
  LoadShipped(static_cast<uint8_t>(state.range(1)));
  if (state.range(0) != 0) {
    Settings.ArenaWidth = Settings.ArenaHeight = static_cast<int32_t>(state.range(0));
    Settings.WoodCount = 600;
    for (int32_t& c : Settings.BonusCounts) c = 30;
  }
  TimeDecisions(state);
}
BENCHMARK(BM_Decision)
    ->ArgNames({"side", "level"})
    ->Args({0, BotNormal})
    ->Args({0, BotHard})
    ->Args({50, BotNormal})
    ->Args({50, BotHard})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000);

// The heaviest looks: 50 x 50 with few woods, ten bombs of length 6 each, hard players.
void BM_DecisionCrowded50(benchmark::State& state) {
  LoadShipped(BotHard);
  Settings.ArenaWidth = Settings.ArenaHeight = 50;
  Settings.WoodCount = 60;
  Settings.InitialBombs = 10;
  Settings.InitialBombLength = 6;
  TimeDecisions(state);
}
BENCHMARK(BM_DecisionCrowded50)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);
}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }

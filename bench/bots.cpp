// The computer players' decisions: microseconds per computer player per frame, in seeded
// matches of four computer players on the shipped arena and on the largest one. Each frame is
// played whole, and the players decide once in it, inside the tick, as in the game.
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

int64_t SteadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The shipped settings with four computer players of `level`, seeded.
void LoadShipped(uint8_t level) {
  Nulls.Install();
  ResetGame();
  ReadSettingsFile(std::string(OF_SOURCE_DIR) + "/assets/fulm.ini", Settings);
  Choose60Fps();
  for (uint8_t& l : BotSettings.Level) l = level;
  RandSeed = 1;
}

// Each iteration is one frame; the time reported is that of the frame's decisions, per
// computer player that decided in it.
void TimeDecisions(benchmark::State& state) {
  StartMatch();
  WindowKeyPress(VK_RETURN);
  DecisionMeter = TDecisionMeter{};
  DecisionMeter.Clock = SteadyNanos;
  for (auto _ : state) {
    if (Waiting) WindowKeyPress(VK_RETURN);
    const TDecisionMeter before = DecisionMeter;
    FrameTick();
    int64_t decided = DecisionMeter.Decisions - before.Decisions;
    double seconds = static_cast<double>(DecisionMeter.Nanos - before.Nanos) * 1e-9;
    state.SetIterationTime(seconds / static_cast<double>(decided > 0 ? decided : 1));
  }
  state.counters["decisions"] = static_cast<double>(DecisionMeter.Decisions);
  DecisionMeter = TDecisionMeter{};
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
    ->Args({0, BotEasy})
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

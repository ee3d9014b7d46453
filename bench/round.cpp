// A new round (Enter on the score screen) with the shipped settings and with the costliest counts a
// settings file may hold: every monster an int16 allows, every cell wood with a bonus under it.
#include <benchmark/benchmark.h>

#include <climits>
#include <string>

#include "BenchMain.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "settings/settings.h"
#include "shell/shell.h"

namespace {
TNullPlatform Nulls;

// The shipped settings file on an arena of `size` x `size` (0: the shipped size).
void LoadShipped(int size) {
  Nulls.Install();
  ResetGame();
  ReadSettingsFile(std::string(OF_SOURCE_DIR) + "/assets/fulm.ini", Settings);
  if (size) Settings.ArenaWidth = Settings.ArenaHeight = size;
  Choose60Fps();
  RandSeed = 1;
}

// The largest counts: no player, so that every tick of the game is a new round.
void MaxCounts() {
  for (auto& on : Settings.PlayerEnabled) on = 0;
  Settings.MonsterCount = INT16_MAX;
  Settings.WoodCount = INT32_MAX;
  for (int32_t& c : Settings.BonusCounts) c = INT32_MAX;
}

// One round set-up per iteration, as Enter on the score screen runs it.
void NewRounds(benchmark::State& state) {
  StartMatch();
  for (auto _ : state) NewRound();
}

void BM_NewRoundShipped(benchmark::State& state) {
  LoadShipped(0);
  NewRounds(state);
}
BENCHMARK(BM_NewRoundShipped)->Unit(benchmark::kMicrosecond);

void BM_NewRoundMaxCounts21x15(benchmark::State& state) {
  LoadShipped(0);
  MaxCounts();
  NewRounds(state);
}
BENCHMARK(BM_NewRoundMaxCounts21x15)->Unit(benchmark::kMicrosecond);

void BM_NewRoundMaxCounts50x50(benchmark::State& state) {
  LoadShipped(50);
  MaxCounts();
  NewRounds(state);
}
BENCHMARK(BM_NewRoundMaxCounts50x50)->Unit(benchmark::kMicrosecond);
// Every monster an int16 allows on the shipped woods: each one searches for a free cell.
void BM_NewRoundMaxMonsters21x15(benchmark::State& state) {
  LoadShipped(0);
  Settings.MonsterCount = INT16_MAX;
  NewRounds(state);
}
BENCHMARK(BM_NewRoundMaxMonsters21x15)->Unit(benchmark::kMicrosecond);

void BM_NewRoundMaxMonsters50x50(benchmark::State& state) {
  LoadShipped(50);
  Settings.MonsterCount = INT16_MAX;
  NewRounds(state);
}
BENCHMARK(BM_NewRoundMaxMonsters50x50)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }

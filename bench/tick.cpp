// One playing tick, rules and drawing into the null surface.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "BenchMain.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "players/players.h"
#include "settings/settings.h"
#include "shell/shell.h"

namespace {
TNullPlatform Nulls;

// Every player walks a changing direction with its bomb key held.
void HoldKeys(int64_t frame) {
  Keyboard.ReleaseAll();
  for (const TPlayer& p : Players) {
    int dir = static_cast<int>((frame / 40 + p.Index) % 4);
    Keyboard.Press(p.Keys[dir]);
    Keyboard.Press(p.Keys[4]);
  }
}

// Plays `state` ticks of a match; a round that ends is replaced by the next one off the clock.
void PlayTicks(benchmark::State& state) {
  StartMatch();
  WindowKeyPress(VK_RETURN);
  int64_t frame = 0;
  for (auto _ : state) {
    HoldKeys(frame++);
    FrameTick();
    if (Waiting) {
      state.PauseTiming();
      WindowKeyPress(VK_RETURN);
      state.ResumeTiming();
    }
  }
}

// The shipped settings file, four players.
void LoadShipped() {
  Nulls.Install();
  ResetGame();
  ReadSettingsFile(std::string(OF_SOURCE_DIR) + "/assets/fulm.ini", Settings);
  for (int i = 0; i < 4; ++i) Settings.PlayerEnabled[i] = 1;
  Choose60Fps();
  RandSeed = 1;
}

void BM_Tick21x15(benchmark::State& state) {
  LoadShipped();
  PlayTicks(state);
}
BENCHMARK(BM_Tick21x15);

void BM_Tick50x50AllBonuses(benchmark::State& state) {
  LoadShipped();
  Settings.ArenaWidth = Settings.ArenaHeight = 50;
  Settings.WoodCount = 600;
  for (int32_t& c : Settings.BonusCounts) c = 30;
  PlayTicks(state);
}
BENCHMARK(BM_Tick50x50AllBonuses);

// The heaviest frame: 50 x 50, few woods, 30 monsters, 15 frames per second, many bombs.
void BM_TickWorstCase(benchmark::State& state) {
  LoadShipped();
  Settings.ArenaWidth = Settings.ArenaHeight = 50;
  Settings.WoodCount = 60;
  Settings.MonsterCount = 40;
  Settings.InitialBombs = 10;
  Settings.InitialBombLength = 6;
  for (int32_t& c : Settings.BonusCounts) c = 4;
  Choose15Fps();
  PlayTicks(state);
}
BENCHMARK(BM_TickWorstCase);
}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }

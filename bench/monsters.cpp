// The monster update of one frame: 50 x 50 open arena, 30 monsters, 15 frames per second.
#include "monsters/monsters.h"

#include <benchmark/benchmark.h>

#include <array>

#include "BenchMain.h"
#include "arena/arena.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "shell/shell.h"

namespace {
TNullPlatform Nulls;

// A bomb of length 6 on the nearest floor cell in line with the monster, up to 3 away, so that
// the monster stands in its blast; on the monster's own cell when none is free.
void LayBombNear(const TMonster& m) {
  for (int i = 1; i <= 3; ++i)
    for (int j = 0; j < 4; ++j) {
      int x = m.CellX + Directions[j].dx * i, y = m.CellY + Directions[j].dy * i;
      if (CellAt(Arena, x, y) != TerrainFloor || BombAt(x, y)) continue;
      AddBomb(x, y, 0, 1000, 6, false);
      return;
    }
  AddBomb(m.CellX, m.CellY, 0, 1000, 6, false);
}

// Fresh bombs threatening every monster at once.
void ThreatenEveryMonster() {
  ClearBombs();
  for (const TMonster* m : Monsters)
    if (m->InUse) LayBombNear(*m);
}

// 50 x 50 with the pillar grid and `woods` woods, 30 monsters spawned, 4 sub-steps per frame.
void SetUpRound(int woods) {
  Nulls.Install();
  ResetGame();
  RandSeed = 1;
  int32_t counts[13] = {};
  counts[12] = woods;
  GenerateArena(Arena, 50, 50, counts);
  CreateMonsters();
  for (int i = 0; i < 30; ++i) SpawnMonster(Arena);
  MonsterSubSteps = 4;
}

// The heaviest frame (the argument is the wood count; 60 is the open arena): every monster
// aligned in a blast line decides to flee in the same frame, the bombs new since the frame
// before.
void BM_MonstersFleeAtOnce(benchmark::State& state) {
  SetUpRound(static_cast<int>(state.range(0)));
  std::array<TMonster, MonsterSlots> start;
  for (int i = 0; i < MonsterSlots; ++i) start[i] = *Monsters[i];
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < MonsterSlots; ++i) *Monsters[i] = start[i];
    RandSeed = 1;
    ClearBombs();
    RebuildWalkGrid(Arena);  // the frame before: no bombs
    ThreatenEveryMonster();
    state.ResumeTiming();
    UpdateMonsters(Arena);
  }
}
BENCHMARK(BM_MonstersFleeAtOnce)->Arg(60)->Arg(600)->Unit(benchmark::kMicrosecond);

// Frames of play: every 40 frames new bombs threaten every monster, which flee, cell by cell,
// then wander again.
void BM_MonstersFrames(benchmark::State& state) {
  SetUpRound(static_cast<int>(state.range(0)));
  int64_t frame = 0;
  for (auto _ : state) {
    if (frame++ % 40 == 0) {
      state.PauseTiming();
      ThreatenEveryMonster();
      state.ResumeTiming();
    }
    UpdateMonsters(Arena);
  }
}
BENCHMARK(BM_MonstersFrames)->Arg(60)->Arg(600)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }

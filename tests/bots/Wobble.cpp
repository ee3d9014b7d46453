// Computer players that once swung between two cells without ever standing on one: on the
// seeds that showed it, every computer player now comes to rest on cells and lays bombs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "match/BotsOption.h"
#include "match/Match.h"
#include "bots/bots.h"
#include "platform/Platform.h"
#include "players/players.h"
#include "shell/shell.h"

namespace {
// A seed and the simulator's --bots value of one match.
struct TWobbleSeed {
  uint32_t Seed;
  const char* Bots;
};

void PrintTo(const TWobbleSeed& w, std::ostream* os) {
  *os << "seed " << w.Seed << " --bots " << w.Bots;
}

class WobbleSeed : public ::testing::TestWithParam<TWobbleSeed> {};

// 3000 frames: each computer player lays bombs, and while alive and free to move it stands
// square on a cell at least every 90 frames (a straight walk passes a centre every 21).
TEST_P(WobbleSeed, RestsOnCellsAndLaysBombs) {
  static TNullPlatform nulls;
  nulls.Install();
  ASSERT_EQ(PrepareMatch(std::string(OF_SOURCE_DIR) + "/assets/fulm.ini", GetParam().Seed), "");
  uint8_t levels[4] = {};
  ASSERT_EQ(ParseBotsOption(GetParam().Bots, levels), "");
  std::copy(levels, levels + 4, BotSettings.Level);
  int bombs[4] = {}, offCentre[4] = {}, longest[4] = {};
  int32_t left[4] = {};
  PlayMatch({}, 3000, [&](int64_t) {
    for (int i = 0; i < 4; ++i) {
      const TPlayer& p = Players[i];
      if (!levels[i] || !p.Alive || Waiting) continue;
      if (p.BombsLeft < left[i]) bombs[i] += left[i] - p.BombsLeft;
      left[i] = p.BombsLeft;
      bool centred = p.OffsetX == 0 && p.OffsetY == 0;
      offCentre[i] = centred || p.FreezeTime != 0 ? 0 : offCentre[i] + 1;
      longest[i] = std::max(longest[i], offCentre[i]);
    }
  });
  for (int i = 0; i < 4; ++i) {
    if (!levels[i]) continue;
    EXPECT_GE(bombs[i], 3) << "slot " << i;
    EXPECT_LE(longest[i], 90) << "slot " << i;
  }
  ResetGame();
}

INSTANTIATE_TEST_SUITE_P(Seeds, WobbleSeed,
                         ::testing::Values(TWobbleSeed{1002, "1:hard"}, TWobbleSeed{1001, "3:hard"},
                                           TWobbleSeed{1007, "15:hard"},
                                           TWobbleSeed{1010, "1:hard"}));
}  // namespace

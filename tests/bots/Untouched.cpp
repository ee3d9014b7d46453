// Without computer players a match is byte for byte what it was before they existed; with
// them, the game's generator still draws only for the game.
#include <gtest/gtest.h>

#include <string>

#include "bots/bots.h"
#include "match/BotsOption.h"
#include "match/Match.h"
#include "match/Script.h"
#include "net/NullSession.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "players/players.h"
#include "shell/shell.h"

namespace {
// FNV-1a over everything sent to all, as the simulator writes it to its file.
class THashSession : public TNullSession {
 public:
  void SendToAll(const std::vector<uint8_t>& m) override {
    for (uint8_t b : m) Hash = (Hash ^ b) * 0x100000001b3ull;
    Bytes += m.size();
  }
  uint64_t Hash = 0xcbf29ce484222325ull;
  size_t Bytes = 0;
};

// Both players of the shipped settings walk off their corners and lay bombs.
const char* kWalk =
    "0 39 68\n"
    "30 40 83 5\n"
    "31 40 83\n"
    "200 37 87 8 32\n"
    "260 38 65\n"
    "400\n";

struct TGolden {
  uint32_t Seed;
  uint64_t Hash;  // of the simulator's output built before computer players existed
  size_t Bytes;
};

class NoComputerPlayers : public ::testing::TestWithParam<TGolden> {};

// 3000 frames of the shipped settings: the frame messages hash as they did.
TEST_P(NoComputerPlayers, SendTheSameBytesAsBefore) {
  static TNullPlatform nulls;
  nulls.Install();
  std::vector<TScriptLine> script;
  std::string error;
  ASSERT_TRUE(ParseScript(kWalk, script, error)) << error;
  ASSERT_EQ(PrepareMatch(std::string(OF_SOURCE_DIR) + "/assets/fulm.ini", GetParam().Seed), "");
  THashSession session;
  Session = &session;
  PlayMatch(script, 3000, nullptr);
  UseNullSession();
  EXPECT_EQ(session.Hash, GetParam().Hash);
  EXPECT_EQ(session.Bytes, GetParam().Bytes);
  ResetGame();
}

INSTANTIATE_TEST_SUITE_P(Seeds, NoComputerPlayers,
                         ::testing::Values(TGolden{1, 0x8c1838e98eb11e97ull, 1690570},
                                           TGolden{77, 0xd3549d64ed6a4e05ull, 1689051},
                                           TGolden{4000000000u, 0x8781a9f02b8f7543ull, 1690450}));

// A whole round of four computer players at each level: every decision leaves the game's
// generator where it was.
TEST(ComputerPlayers, NeverDrawFromTheGamesGenerator) {
  static TNullPlatform nulls;
  nulls.Install();
  for (uint8_t level : {BotEasy, BotNormal, BotHard}) {
    ASSERT_EQ(PrepareMatch(std::string(OF_SOURCE_DIR) + "/assets/fulm.ini", 5), "");
    for (uint8_t& l : BotSettings.Level) l = level;
    StartMatch();
    WindowKeyPress(VK_RETURN);
    int decided = 0;
    for (int f = 0; f < 3000 && !Waiting; ++f) {
      uint32_t before = RandSeed;
      DecideComputerPlayers();
      EXPECT_EQ(RandSeed, before) << "level " << int{level} << " frame " << f;
      decided += ComputerKeys[0] | ComputerKeys[1] | ComputerKeys[2] | ComputerKeys[3];
      FrameTick();
    }
    EXPECT_GT(decided, 0) << "level " << int{level} << " never pressed a key";
    ResetGame();
  }
}

// The simulator's --bots values: a mask and a level, by name or number.
TEST(BotsOption, ReadsMaskAndLevel) {
  struct TCase {
    const char* Text;
    bool Fine;
    uint8_t Levels[4];  // after the option, from all 0
  } cases[] = {
      {"14", true, {0, 2, 2, 2}},
      {"1:easy", true, {1, 0, 0, 0}},
      {"15:hard", true, {3, 3, 3, 3}},
      {"6:1", true, {0, 1, 1, 0}},
      {"0", true, {0, 0, 0, 0}},
      {"16", false, {}},
      {"3:medium", false, {}},
      {"-1", false, {}},
      {":hard", false, {}},
      {"5:", false, {}},
  };
  for (const TCase& c : cases) {
    uint8_t levels[4] = {};
    std::string error = ParseBotsOption(c.Text, levels);
    EXPECT_EQ(error.empty(), c.Fine) << c.Text << ": " << error;
    if (!c.Fine) continue;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(levels[i], c.Levels[i]) << c.Text << " slot " << i;
  }
}
}  // namespace

// Golden runs: the SHA-256 of the simulator's whole output for a table of seeded scripted matches.
// A change to a single byte of play shows here, and its commit has to say why the new hash is
// right.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "settings/settings.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
// A key script: every 20 frames each player holds a random direction, often its bomb key and
// sometimes its trigger; remote players get random key bytes instead.
std::string RandomKeys(const TGameSettings& s, uint32_t seed, int frames) {
  std::mt19937 rng(seed);  // its sequence is fixed by the standard, unlike the distributions
  std::ostringstream script;
  for (int frame = 0; frame < frames; frame += 20) {
    script << frame;
    for (int p = 0; p < 4; ++p) {
      const unsigned pick = rng();
      if (s.PlayerRemote[p]) continue;
      if (pick % 5 < 4) script << ' ' << int(KeyTable[s.PlayerKeys[p][pick % 5] % KeyCount].Code);
      if (pick / 8 % 3 == 0) script << ' ' << int(KeyTable[s.PlayerKeys[p][4] % KeyCount].Code);
      if (pick / 32 % 8 == 0) script << ' ' << int(KeyTable[s.PlayerKeys[p][5] % KeyCount].Code);
    }
    for (int k = 0; k < 2; ++k) script << " r" << k << '=' << rng() % 64;
    script << '\n';
  }
  return script.str();
}

// The SHA-256 of a file, in hex, by the system's own tool.
std::string Sha256(const fs::path& file) {
  FILE* p = popen(("sha256sum " + file.string()).c_str(), "r");
  char hex[65] = {};
  const bool read = p && std::fscanf(p, "%64s", hex) == 1;
  if (p) pclose(p);
  return read ? hex : "";
}

struct TGolden {
  const char* Name;
  std::function<void(TGameSettings&)> Change;  // from the dialog's defaults, four players
  uint32_t Seed;
  const char* Sha256;
};

const TGolden Goldens[] = {
    {"shipped_arena", [](TGameSettings&) {}, 1,
     "d3f5cfbe2d6a3b1e21a7a108cbd30bc8a945b535472f9b16925f84150abed8d5"},
    {"monsters", [](TGameSettings& s) { s.MonsterCount = 20; }, 2,
     "ba30590eb36ef622e1dbf019d3e37661b5b36e676f55dc87acaab799b49ce10c"},
    {"every_bonus",
     [](TGameSettings& s) {
       for (int32_t& c : s.BonusCounts) c = 8;
       s.WoodCount = 200;
     },
     3, "5123798d21b1daba00b0046843f786d53215c950612f52451ab7b47a766f75e5"},
    {"largest_arena",
     [](TGameSettings& s) {
       s.ArenaWidth = s.ArenaHeight = 50;
       s.WoodCount = 1200;
       s.MonsterCount = 29;
     },
     4, "c20c5cc775905214a6e3b9cd7ed9fa25b4643ca1ec1b54826556467817cfc9d3"},
    {"remote_players", [](TGameSettings& s) { s.PlayerRemote[2] = s.PlayerRemote[3] = 1; }, 5,
     "35e0c2d564de8a52850bb4b534650771a7871eb382f090c3ca03a3cee33ca400"},
    {"fifteen_frames_per_second", [](TGameSettings& s) { s.DefaultFps = 15; }, 6,
     "82de66421dea85f31b2ea54d7723394633526dd373b827af2beac84339337ced"},
    {"extreme_values",
     [](TGameSettings& s) {
       s.InitialBombs = INT_MAX;
       s.InitialBombLength = INT_MAX;
       s.BombTime = INT_MIN;
       for (int32_t& t : s.BonusTimes) t = INT_MIN;
       s.AutoBonuses[6] = 1;
     },
     7, "1754db31433390ef8d0ffb27e54d408836933fab74962536ce322399fd105da3"},
};

class Golden : public ::testing::TestWithParam<TGolden> {};

INSTANTIATE_TEST_SUITE_P(Matches, Golden, ::testing::ValuesIn(Goldens),
                         [](const auto& info) { return std::string(info.param.Name); });

// 3000 frames of the match; the whole output's hash is the committed one.
TEST_P(Golden, OutputHasItsCommittedHash) {
  const fs::path dir = MakeScratchDir("golden");
  TGameSettings s = BuiltInSettings();
  for (auto& on : s.PlayerEnabled) on = 1;
  GetParam().Change(s);
  std::ofstream(dir / "fulm.ini", std::ios::binary)
      .write(reinterpret_cast<const char*>(&s), sizeof s);
  std::ofstream(dir / "keys.txt") << RandomKeys(s, GetParam().Seed, 3000);
  const std::string cmd = std::string(OF_BINARY_DIR) + "/tools/sim/orbafulm-sim --settings " +
                          (dir / "fulm.ini").string() + " --seed " +
                          std::to_string(GetParam().Seed) + " --frames 3000 --input " +
                          (dir / "keys.txt").string() + " --out " + (dir / "out.bin").string() +
                          " >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(Sha256(dir / "out.bin"), GetParam().Sha256);
  fs::remove_all(dir);
}
}  // namespace

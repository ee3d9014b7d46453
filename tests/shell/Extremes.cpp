// Every number a settings file may hold plays rounds that end: the extremes of each numeric field,
// with random keys for all four players. Under the sanitizer build any undefined step fails here.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/GameFixture.h"

namespace {
// A numeric field of the record, its set of values to try and how to set one.
struct TField {
  std::string Name;
  std::vector<int64_t> Values;
  std::function<void(TGameSettings&, int64_t)> Set;
};

const std::vector<int64_t> Int32Extremes = {0, -1, 1, INT32_MIN, INT32_MAX};
const std::vector<int64_t> Int16Extremes = {0, -1, 1, INT16_MIN, INT16_MAX};

// A row per field; a BonusTimes entry also turns its automatic power on, so the time reaches
// every player at round start as well as at each pick-up.
std::vector<TField> Fields() {
  const auto i32 = [](int32_t TGameSettings::*f) {
    return [f](TGameSettings& s, int64_t v) { s.*f = static_cast<int32_t>(v); };
  };
  std::vector<TField> rows = {
      {"ArenaWidth", Int32Extremes, i32(&TGameSettings::ArenaWidth)},
      {"ArenaHeight", Int32Extremes, i32(&TGameSettings::ArenaHeight)},
      {"WoodCount", {0, -1, 1, INT32_MIN, INT32_MAX, 200}, i32(&TGameSettings::WoodCount)},
      {"BombTime", Int32Extremes, i32(&TGameSettings::BombTime)},
      {"InitialBombs", Int32Extremes, i32(&TGameSettings::InitialBombs)},
      {"InitialBombLength", Int32Extremes, i32(&TGameSettings::InitialBombLength)},
      {"InitialSpeed", Int32Extremes, i32(&TGameSettings::InitialSpeed)},
      {"MonsterCount", Int16Extremes,
       [](TGameSettings& s, int64_t v) { s.MonsterCount = static_cast<int16_t>(v); }},
      {"DefaultFps",
       {0, -1, 1, INT16_MIN, INT16_MAX, 15, 30, 60},
       [](TGameSettings& s, int64_t v) { s.DefaultFps = static_cast<int16_t>(v); }},
  };
  for (int k = 0; k < 12; ++k)
    rows.push_back(
        {"BonusCounts" + std::to_string(k), Int32Extremes,
         [k](TGameSettings& s, int64_t v) { s.BonusCounts[k] = static_cast<int32_t>(v); }});
  for (int k = 0; k < 9; ++k)
    rows.push_back(
        {"BonusTimes" + std::to_string(k), Int32Extremes, [k](TGameSettings& s, int64_t v) {
           s.BonusTimes[k] = static_cast<int32_t>(v);
           s.AutoBonuses[k] = 1;
         }});
  for (int k = 0; k < 6; ++k)
    rows.push_back(
        {"NetTimings" + std::to_string(k), Int32Extremes,
         [k](TGameSettings& s, int64_t v) { s.NetTimings[k] = static_cast<int32_t>(v); }});
  return rows;
}

class Extremes : public GameFixture, public ::testing::WithParamInterface<TField> {
 protected:
  // Holds a random direction, and now and then the bomb or the trigger, for every player.
  void PressRandomKeys(std::mt19937& rng) {
    Keyboard.ReleaseAll();
    for (int p = 0; p < 4; ++p) {
      uint8_t codes[6];
      PlayerKeyCodes(p, codes);
      const unsigned pick = rng();
      if (pick % 5 < 4) Keyboard.Press(codes[pick % 5]);
      if (pick / 8 % 4 == 0) Keyboard.Press(codes[4]);
      if (pick / 32 % 8 == 0) Keyboard.Press(codes[5]);
    }
  }
};

INSTANTIATE_TEST_SUITE_P(EveryNumber, Extremes, ::testing::ValuesIn(Fields()),
                         [](const auto& info) { return info.param.Name; });

// A match of 600 frames with the value, then all players but one die: that round must end within
// the three seconds of its ending phase.
TEST_P(Extremes, PlayAndEndRounds) {
  for (int64_t value : GetParam().Values) {
    SCOPED_TRACE(GetParam().Name + " = " + std::to_string(value));
    ResetGame();
    Settings = BuiltInSettings();
    for (auto& on : Settings.PlayerEnabled) on = 1;
    GetParam().Set(Settings, value);
    ApplyLoadedSettings();
    NetRole = TNetRole::Server;
    NetCadence = 1;
    RandSeed = static_cast<uint32_t>(value);
    std::mt19937 rng(static_cast<uint32_t>(value));
    StartPlaying();
    for (int frame = 0; frame < 600; ++frame) {
      if (frame % 8 == 0) PressRandomKeys(rng);
      if (Waiting) WindowKeyPress(VK_RETURN);
      FrameTick();
    }
    if (Waiting) WindowKeyPress(VK_RETURN);
    bool kept = false;
    for (TPlayer& p : Players) p.Alive = p.Alive && !kept, kept = kept || p.Alive;
    for (int tick = 0; tick <= 180 && !Waiting; ++tick) FrameTick();
    EXPECT_TRUE(Waiting) << "the round did not end";
  }
}
}  // namespace

namespace {
class WrapAround : public GameFixture {};

// Counts that a file's numbers push past the top (or the bottom) of 32 bits wrap around, as the
// game's 32-bit integers do.
TEST_F(WrapAround, CountsPastTheEndOfTheirRange) {
  struct TCase {
    const char* Name;
    std::function<void()> Step;
    std::function<int32_t()> Count;
    int32_t Expected;
  };
  EnablePlayers(1);
  Settings.BombTime = INT32_MAX;
  StartPlaying();
  TPlayer& p = Players[0];
  const auto take = [&](uint8_t code) {
    Arena.Terrain[CellIndex(p.X, p.Y)] = TerrainFloor;
    Arena.Item[CellIndex(p.X, p.Y)] = code;
    PickUpItem(p, p.X, p.Y);
  };
  const TCase cases[] = {
      {"power bonus on the longest blast", [&] { p.BombLength = INT32_MAX, take(BonusPower); },
       [&] { return p.BombLength; }, INT32_MIN},
      {"bomb bonus on the most bombs", [&] { p.BombsLeft = INT32_MAX, take(BonusBomb); },
       [&] { return p.BombsLeft; }, INT32_MIN},
      {"a bomb back to the most bombs",
       [&] {
         p.BombsLeft = INT32_MAX, ExplodeBomb(AddBomb(p.X, p.Y, 0, 100, 1, false));
         TakeBackBombs();
       },
       [&] { return p.BombsLeft; }, INT32_MIN},
      {"the reveal counted down from the lowest time",
       [&] { Arena.ShowMapTime = INT32_MIN, FrameTick(); }, [&] { return Arena.ShowMapTime; },
       INT32_MAX},
  };
  for (const TCase& c : cases) {
    c.Step();
    EXPECT_EQ(c.Count(), c.Expected) << c.Name;
  }
}
}  // namespace

// The settings file that ships with the game loads and sets up a playable four-player game.
#include <gtest/gtest.h>

#include <set>

#include "net/Providers.h"
#include "settings/settings.h"

// Reads the shipped settings file from the source tree afresh for each test and checks its values,
// without touching the global Settings. A file fault throws in SetUp, so the test fails before its
// body runs. The tests compare the record with fixed values, the built-in defaults, the key table
// and the provider list.
class ShippedFile : public ::testing::Test {
 protected:
  void SetUp() override { ReadSettingsFile(std::string(OF_SOURCE_DIR) + "/assets/fulm.ini", s_); }
  TGameSettings s_{};
};

TEST_F(ShippedFile, HoldsTheDialogValuesWithAnOddArenaAndSixtyFrames) {
  EXPECT_EQ(s_.ArenaWidth, 21);
  EXPECT_EQ(s_.ArenaHeight, 15);
  EXPECT_EQ(s_.MapPicture.Str(), "map2.bmp");
  EXPECT_EQ(s_.DefaultFps, 60);
  EXPECT_TRUE(s_.SoundOn);
  EXPECT_EQ(s_.DefaultProvider.Str(), ProviderNames().front());
  const TGameSettings b = BuiltInSettings();
  EXPECT_EQ(s_.BombTime, b.BombTime);
  EXPECT_EQ(s_.MonsterCount, b.MonsterCount);
  EXPECT_EQ(s_.WoodCount, b.WoodCount);
  EXPECT_EQ(s_.PlayerNames[3].Str(), "Player4");
}

TEST_F(ShippedFile, FourPlayersShareTheKeyboardWithoutSharingAKey) {
  std::set<int> codes;
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < 6; ++i) codes.insert(KeyCodeOf(s_.PlayerKeys[p][i]));
  // Four players with six keys each give 24 codes; a shared key would make the set smaller.
  EXPECT_EQ(codes.size(), 24u);
  EXPECT_EQ(codes.count(0), 0u);
  const uint8_t arrowsUpDownLeftRight[4] = {38, 40, 37, 39};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(KeyCodeOf(s_.PlayerKeys[0][i]), arrowsUpDownLeftRight[i]);
}

TEST_F(ShippedFile, TimedPowersLastAFewSecondsAndSendsAreFrequent) {
  for (int32_t t : s_.BonusTimes) {
    // At 60 frames a second, 120 frames are 2 seconds and 900 are 15.
    EXPECT_GE(t, 120);
    EXPECT_LE(t, 900);
  }
  for (int32_t n : s_.NetTimings) {
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 3);
  }
}

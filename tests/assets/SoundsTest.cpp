// The committed sounds: the ten names the game plays, short 16-bit PCM mono, no clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "WavFile.h"

namespace {

const std::set<std::string> kNames = {"explosive", "explayer", "exmonster", "bonus", "exitem",
                                      "coolgame",  "hohoho",   "freeze",    "speed", "ponos"};

std::string AssetDir() { return std::string(OF_SOURCE_DIR) + "/assets"; }

// The build embeds every WAV of the folder by its name, so the set must be exact.
TEST(Sounds, TheAssetFolderHoldsExactlyTheTenNamedSounds) {
  std::set<std::string> found;
  for (const auto& e : std::filesystem::directory_iterator(AssetDir()))
    if (e.path().extension() == ".wav") found.insert(e.path().stem().string());
  EXPECT_EQ(found, kNames);
}

class Sound : public testing::TestWithParam<std::string> {};

TEST_P(Sound, IsShortSixteenBitMonoPcmNearMinusThreeDecibelsWithQuietEnds) {
  TWavFile wav;
  std::string error;
  ASSERT_TRUE(ReadWav(AssetDir() + "/" + GetParam() + ".wav", wav, error)) << error;
  EXPECT_EQ(wav.Format, 1);
  EXPECT_EQ(wav.Channels, 1);
  EXPECT_EQ(wav.Bits, 16);
  EXPECT_TRUE(wav.Rate == 22050 || wav.Rate == 44100) << wav.Rate;
  ASSERT_FALSE(wav.Samples.empty());
  const double seconds = double(wav.Samples.size()) / wav.Rate;
  EXPECT_GE(seconds, 0.1);
  EXPECT_LE(seconds, 1.5);
  int peak = 0;
  for (int16_t v : wav.Samples) peak = std::max(peak, std::abs(int(v)));
  const double dbfs = 20 * std::log10(peak / 32768.0);
  EXPECT_NEAR(dbfs, -3, 1);
  EXPECT_LT(std::abs(int(wav.Samples.front())), 300);
  EXPECT_LT(std::abs(int(wav.Samples.back())), 300);
}

INSTANTIATE_TEST_SUITE_P(Assets, Sound, testing::ValuesIn(kNames),
                         [](const auto& info) { return info.param; });

}  // namespace

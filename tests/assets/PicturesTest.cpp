// The committed pictures have the sizes, depth and pattern contents the game draws from.
#include <gtest/gtest.h>

#include <set>

#include "BmpFile.h"
#include "platform/Surface.h"

namespace {

// One picture file, the slot whose layout it has, and the patterns the game draws from it.
struct TPictureCase {
  const char* File;
  int Slot;
  int Patterns;
};

const TPictureCase kPictures[] = {
    {"players.bmp", SlotPlayers, 160}, {"map.bmp", SlotMap, 182},
    {"map2.bmp", SlotMap, 182},        {"map3.bmp", SlotMap, 182},
    {"bombfir2.bmp", SlotBombs, 56},   {"explose.bmp", SlotExplose, 15},
    {"warrior.bmp", SlotWarrior, 160}, {"monsters1.bmp", SlotMonsters, 165},
    {"invul.bmp", SlotInvul, 3},
};

// The sprite pictures: every slot but the opaque tile sets.
const TPictureCase kSprites[] = {
    {"players.bmp", SlotPlayers, 160},    {"bombfir2.bmp", SlotBombs, 56},
    {"explose.bmp", SlotExplose, 15},     {"warrior.bmp", SlotWarrior, 160},
    {"monsters1.bmp", SlotMonsters, 165}, {"invul.bmp", SlotInvul, 3},
};

// Test names from the file names.
std::string FileStem(const testing::TestParamInfo<TPictureCase>& info) {
  const std::string name = info.param.File;
  return name.substr(0, name.find('.'));
}

TBmpFile Load(const std::string& file) {
  TBmpFile bmp;
  std::string error;
  EXPECT_TRUE(ReadBmp(std::string(OF_SOURCE_DIR) + "/assets/" + file, bmp, error)) << error;
  return bmp;
}

// Pixels of pattern n that are not the key colour.
int SpritePixels(const TBmpFile& bmp, const TSlotLayout& s, int n) {
  const int cols = bmp.Width / s.PatternWidth;
  const int x0 = (n % cols) * s.PatternWidth, y0 = (n / cols) * s.PatternHeight;
  int count = 0;
  for (int y = 0; y < s.PatternHeight; ++y)
    for (int x = 0; x < s.PatternWidth; ++x) count += bmp.At(x0 + x, y0 + y) != s.KeyColour;
  return count;
}

// All pixels of pattern n, for comparing patterns.
std::vector<uint32_t> PatternPixels(const TBmpFile& bmp, const TSlotLayout& s, int n) {
  const int cols = bmp.Width / s.PatternWidth;
  std::vector<uint32_t> px;
  for (int y = 0; y < s.PatternHeight; ++y)
    for (int x = 0; x < s.PatternWidth; ++x)
      px.push_back(bmp.At((n % cols) * s.PatternWidth + x, (n / cols) * s.PatternHeight + y));
  return px;
}

class Pictures : public testing::TestWithParam<TPictureCase> {};

TEST_P(Pictures, AreTwentyFourBitWithWholePatternsEnoughForTheGame) {
  const TPictureCase& c = GetParam();
  const TSlotLayout& s = SlotLayouts[c.Slot];
  const TBmpFile bmp = Load(c.File);
  EXPECT_EQ(bmp.BitsPerPixel, 24);
  EXPECT_EQ(bmp.Compression, 0u);
  EXPECT_EQ(bmp.Width % s.PatternWidth, 0) << bmp.Width;
  EXPECT_EQ(bmp.Height % s.PatternHeight, 0) << bmp.Height;
  EXPECT_GE((bmp.Width / s.PatternWidth) * (bmp.Height / s.PatternHeight), c.Patterns);
}

INSTANTIATE_TEST_SUITE_P(Assets, Pictures, testing::ValuesIn(kPictures), FileStem);

class Sprites : public testing::TestWithParam<TPictureCase> {};

// A sprite pattern with no drawn pixel, or with no background, means a layout or key
// colour mistake: the game would draw nothing, or a solid block.
TEST_P(Sprites, EveryDrawnPatternHasBothSpriteAndKeyColourPixels) {
  const TPictureCase& c = GetParam();
  const TSlotLayout& s = SlotLayouts[c.Slot];
  const TBmpFile bmp = Load(c.File);
  ASSERT_FALSE(bmp.Pixels.empty());
  for (int n = 0; n < c.Patterns; ++n) {
    const int drawn = SpritePixels(bmp, s, n);
    EXPECT_GT(drawn, 0) << c.File << " pattern " << n << " is empty";
    EXPECT_LT(drawn, s.PatternWidth * s.PatternHeight) << c.File << " pattern " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Assets, Sprites, testing::ValuesIn(kSprites), FileStem);

// The GodMode ring is drawn over the player: the middle of its picture stays open.
TEST(InvulPicture, LeavesThePlayerVisibleInTheMiddle) {
  const TSlotLayout& s = SlotLayouts[SlotInvul];
  const TBmpFile bmp = Load("invul.bmp");
  ASSERT_FALSE(bmp.Pixels.empty());
  for (int n = 0; n < 3; ++n)
    for (int d = -8; d <= 8; ++d)
      EXPECT_EQ(bmp.At(n * s.PatternWidth + 32 + d, 32), s.KeyColour) << n << " " << d;
}

// Tile sets: every terrain picture of a variant, every bonus and every blink picture is
// its own picture; a shifted layout would repeat or swap them.
TEST(MapPictures, TerrainBonusAndBlinkPatternsAreAllDistinct) {
  const TSlotLayout& s = SlotLayouts[SlotMap];
  for (const char* file : {"map.bmp", "map2.bmp", "map3.bmp"}) {
    const TBmpFile bmp = Load(file);
    ASSERT_FALSE(bmp.Pixels.empty()) << file;
    std::set<std::vector<uint32_t>> seen;
    for (int code = 26; code <= 37; ++code) {
      EXPECT_TRUE(seen.insert(PatternPixels(bmp, s, code)).second) << file << " " << code;
      EXPECT_TRUE(seen.insert(PatternPixels(bmp, s, code + 13)).second) << file << " " << code;
    }
    for (int v = 0; v < 10; ++v)
      for (int k = 0; k <= 10; ++k)
        EXPECT_TRUE(seen.insert(PatternPixels(bmp, s, 52 + 13 * v + k)).second)
            << file << " variant " << v << " terrain " << k;
  }
}

TEST(MapPictures, TheThreeStylesDiffer) {
  const TBmpFile a = Load("map.bmp"), b = Load("map2.bmp"), c = Load("map3.bmp");
  EXPECT_NE(a.Pixels, b.Pixels);
  EXPECT_NE(a.Pixels, c.Pixels);
  EXPECT_NE(b.Pixels, c.Pixels);
}

}  // namespace

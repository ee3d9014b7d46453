// The committed pictures have the sizes, depth and pattern contents the game draws from.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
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

// The mean colour of pattern n in CIE L*a*b* (sRGB, D65).
std::array<double, 3> MeanLab(const TBmpFile& bmp, const TSlotLayout& s, int n) {
  double rgb[3] = {0, 0, 0};
  const std::vector<uint32_t> px = PatternPixels(bmp, s, n);
  for (uint32_t p : px)
    for (int k = 0; k < 3; ++k) rgb[k] += ((p >> (16 - 8 * k)) & 0xFF) / 255.0 / px.size();
  auto linear = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double r = linear(rgb[0]), g = linear(rgb[1]), b = linear(rgb[2]);
  const double xyz[3] = {(0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047,
                         0.2126 * r + 0.7152 * g + 0.0722 * b,
                         (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883};
  double f[3];
  for (int k = 0; k < 3; ++k)
    f[k] = xyz[k] > 0.008856 ? std::cbrt(xyz[k]) : 7.787 * xyz[k] + 16.0 / 116;
  return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

// In every tile set of every map picture a pillar stands out from the floor, and wood from
// both: their mean colours lie at least 15 apart (CIE76 delta E). A difference of about 2 is
// the least an eye sees side by side and 10 already reads as another colour; 15 leaves room
// for the shading and marks the means take in and for a dim screen, at a glance, on cells that
// flames and players cross.
TEST(MapPictures, PillarWoodAndFloorOfEveryTileSetStandApart) {
  constexpr double MinDeltaE = 15;
  const TSlotLayout& s = SlotLayouts[SlotMap];
  for (const char* file : {"map.bmp", "map2.bmp", "map3.bmp"}) {
    const TBmpFile bmp = Load(file);
    ASSERT_FALSE(bmp.Pixels.empty()) << file;
    for (int v = 0; v < 10; ++v) {
      const auto pillar = MeanLab(bmp, s, 52 + 13 * v), wood = MeanLab(bmp, s, 53 + 13 * v),
                 floor = MeanLab(bmp, s, 62 + 13 * v);
      const struct {
        const char* Pair;
        std::array<double, 3> A, B;
      } pairs[] = {{"pillar/floor", pillar, floor},
                   {"wood/floor", wood, floor},
                   {"wood/pillar", wood, pillar}};
      for (const auto& p : pairs)
        EXPECT_GE(std::hypot(p.A[0] - p.B[0], p.A[1] - p.B[1], p.A[2] - p.B[2]), MinDeltaE)
            << file << " variant " << v << " " << p.Pair;
    }
  }
}

TEST(MapPictures, TheThreeStylesDiffer) {
  const TBmpFile a = Load("map.bmp"), b = Load("map2.bmp"), c = Load("map3.bmp");
  EXPECT_NE(a.Pixels, b.Pixels);
  EXPECT_NE(a.Pixels, c.Pixels);
  EXPECT_NE(b.Pixels, c.Pixels);
}

}  // namespace

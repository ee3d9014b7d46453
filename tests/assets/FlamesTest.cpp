// Blast pieces laid side by side join without a step at the cell edges.
#include <gtest/gtest.h>

#include "BmpFile.h"
#include "platform/Surface.h"

namespace {

// Flame pictures are flame code + 24; each piece has four stages.
constexpr int kCentre = 28, kLeftEnd = 32, kHorizontal = 36, kRightEnd = 40, kUpEnd = 44,
              kVertical = 48, kDownEnd = 52;

// The first and last drawn pixel along one edge line of a pattern.
struct TSpan {
  int First = -1, Last = -1;
};

// Edge: 'L', 'R', 'T' or 'B'.
TSpan EdgeSpan(const TBmpFile& bmp, int pattern, char edge) {
  const TSlotLayout& s = SlotLayouts[SlotBombs];
  const int cols = bmp.Width / 32, x0 = (pattern % cols) * 32, y0 = (pattern / cols) * 32;
  TSpan span;
  for (int i = 0; i < 32; ++i) {
    const int x = edge == 'L' ? 0 : edge == 'R' ? 31 : i;
    const int y = edge == 'T' ? 0 : edge == 'B' ? 31 : i;
    if (bmp.At(x0 + x, y0 + y) == s.KeyColour) continue;
    if (span.First < 0) span.First = i;
    span.Last = i;
  }
  return span;
}

// One join: the edge of one piece that touches the opposite edge of its neighbour.
struct TJoin {
  const char* Name;
  int A;
  char EdgeA;
  int B;
  char EdgeB;
};

const TJoin kJoins[] = {
    {"middle_middle_h", kHorizontal, 'R', kHorizontal, 'L'},
    {"left_end_middle", kLeftEnd, 'R', kHorizontal, 'L'},
    {"middle_right_end", kHorizontal, 'R', kRightEnd, 'L'},
    {"centre_right", kCentre, 'R', kHorizontal, 'L'},
    {"left_centre", kHorizontal, 'R', kCentre, 'L'},
    {"middle_middle_v", kVertical, 'B', kVertical, 'T'},
    {"up_end_middle", kUpEnd, 'B', kVertical, 'T'},
    {"middle_down_end", kVertical, 'B', kDownEnd, 'T'},
    {"centre_down", kCentre, 'B', kVertical, 'T'},
    {"up_centre", kVertical, 'B', kCentre, 'T'},
    {"centre_short_arms", kCentre, 'R', kRightEnd, 'L'},
};

class FlameJoins : public testing::TestWithParam<TJoin> {};

TEST_P(FlameJoins, MeetAtTheSameWidthInEveryStage) {
  TBmpFile bmp;
  std::string error;
  ASSERT_TRUE(ReadBmp(std::string(OF_SOURCE_DIR) + "/assets/bombfir2.bmp", bmp, error)) << error;
  ASSERT_FALSE(bmp.Pixels.empty());
  const TJoin& j = GetParam();
  for (int stage = 0; stage < 4; ++stage) {
    const TSpan a = EdgeSpan(bmp, j.A + stage, j.EdgeA), b = EdgeSpan(bmp, j.B + stage, j.EdgeB);
    ASSERT_GE(a.First, 0) << "stage " << stage << ": no flame at the edge";
    EXPECT_NEAR(a.First, b.First, 1) << "stage " << stage;
    EXPECT_NEAR(a.Last, b.Last, 1) << "stage " << stage;
  }
}

INSTANTIATE_TEST_SUITE_P(Assets, FlameJoins, testing::ValuesIn(kJoins),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

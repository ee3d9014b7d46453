// The record of what each cell got: a flip shows the cells whose draws differ from the frame
// before, and every cell when the record cannot tell.
#include "platform/qt/CellDraws.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct TDraw {
  int64_t What;
  int X, Y, Width = 32, Height = 32;
};

// The cells (column, row) a region covers, on a record of cells of 32 pixels.
std::vector<QPoint> CellsOf(const QRegion& region) {
  std::vector<QPoint> cells;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (region.intersects(QRect(32 * c, 32 * r, 1, 1))) cells.push_back({c, r});
  return cells;
}

TEST(CellDraws, ShowsTheCellsWhoseDrawsDiffer) {
  const std::vector<TDraw> tiles = {{1, 0, 0}, {2, 32, 0}, {1, 64, 0}, {2, 0, 32}};
  auto with = [&](std::vector<TDraw> more) {
    std::vector<TDraw> frame = tiles;
    frame.insert(frame.end(), more.begin(), more.end());
    return frame;
  };
  struct TFrame {
    const char* What;
    std::vector<TDraw> Draws;
    std::vector<QPoint> Changed;
    bool ChangeAll = false;
  };
  const std::vector<QPoint> all = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1},
                                   {2, 1}, {0, 2}, {1, 2}, {2, 2}};
  const TFrame frames[] = {
      {"the first frame", tiles, all},
      {"the same draws again", tiles, {}},
      {"a sprite over two cells", with({{9, 40, 8, 32, 20}}), {{1, 0}, {2, 0}}},
      {"the sprite where it was", with({{9, 40, 8, 32, 20}}), {}},
      {"the sprite a pixel lower", with({{9, 40, 9, 32, 20}}), {{1, 0}, {2, 0}}},
      {"another pattern of it", with({{8, 40, 9, 32, 20}}), {{1, 0}, {2, 0}}},
      {"the sprite gone", tiles, {{1, 0}, {2, 0}}},
      {"a tile drawn under the tile", with({{2, 0, 0}}), {{0, 0}}},
      {"the same but in the other order",
       {{2, 0, 0}, {1, 0, 0}, {2, 32, 0}, {1, 64, 0}, {2, 0, 32}},
       {{0, 0}}},
      {"a fill", tiles, all, true},
      {"past the edges", with({{5, -20, 50, 40, 40}}), {{0, 1}, {0, 2}}},
      {"more draws than a cell keeps",
       with(std::vector<TDraw>(9, {3, 64, 32})),
       {{0, 1}, {2, 1}, {0, 2}}},
      {"the same again", with(std::vector<TDraw>(9, {3, 64, 32})), {{2, 1}}},
  };
  TCellDraws record;
  record.Reset(96, 70);  // the last row of cells is cut short
  for (const TFrame& frame : frames) {
    for (const TDraw& d : frame.Draws) record.Add(d.What, d.X, d.Y, d.Width, d.Height);
    if (frame.ChangeAll) record.ChangeAll();
    const QRegion changed = record.TakeChanged();
    EXPECT_EQ(CellsOf(changed), frame.Changed) << frame.What;
    EXPECT_TRUE(QRegion(0, 0, 96, 70).contains(changed.boundingRect()) || changed.isEmpty())
        << frame.What;
  }
}
}  // namespace

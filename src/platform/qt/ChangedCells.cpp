/*
 * Keeps one byte per cell, row by row: drawing marks cells, KeepIf drops those found unchanged,
 * Region turns the rest into rectangles and Clear starts the next round. Until Reset sizes the
 * grid, there are no cells and marking does nothing.
 */
#include "platform/qt/ChangedCells.h"

#include <algorithm>

#include "platform/qt/TileRecord.h"

namespace {
constexpr int Cell = TTileRecord::CellSize;
}  // namespace

void TChangedCells::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  // Rounds up so that a partial cell at the edge counts: width 601 gives 19 columns, the last 25
  // pixels wide.
  columns_ = (width + Cell - 1) / Cell;
  rows_ = (height + Cell - 1) / Cell;
  cells_.assign(static_cast<size_t>(columns_) * rows_, 0);
}

void TChangedCells::Mark(int x, int y, int width, int height) {
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // These ends are exclusive, hence the - 1 below: x 30 with width 10 ends at 40 and marks columns
  // 0 and 1, while x 0 with width 32 marks column 0 alone.
  int x1 = std::min(x + width, width_), y1 = std::min(y + height, height_);
  if (x0 >= x1 || y0 >= y1) return;
  for (int r = y0 / Cell; r <= (y1 - 1) / Cell; ++r)
    std::fill_n(cells_.begin() + r * columns_ + x0 / Cell, (x1 - 1) / Cell - x0 / Cell + 1, 1);
}

void TChangedCells::MarkAll() { std::fill(cells_.begin(), cells_.end(), 1); }

QRect TChangedCells::CellRect(int column, int row) const {
  return QRect(column * Cell, row * Cell, Cell, Cell) & QRect(0, 0, width_, height_);
}

void TChangedCells::KeepIf(const std::function<bool(const QRect&)>& changed) {
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c) {
      uint8_t& cell = cells_[static_cast<size_t>(r) * columns_ + c];
      // The test runs for marked cells only, so it can clear a mark but not add one.
      if (cell && !changed(CellRect(c, r))) cell = 0;
    }
}

// One rectangle per run of drawn cells in a row: rows never overlap and runs of a row are in
// order and apart, which is the banded form a region is made of.
QRegion TChangedCells::Region() const {
  std::vector<QRect> runs;
  for (int r = 0; r < rows_; ++r) {
    const uint8_t* row = cells_.data() + static_cast<size_t>(r) * columns_;
    for (int c = 0; c < columns_;) {
      if (!row[c]) {
        ++c;
        continue;
      }
      int end = c;
      while (end < columns_ && row[end]) ++end;
      // The first and last cell of the run span all between them, already cut to the surface.
      runs.push_back(CellRect(c, r).united(CellRect(end - 1, r)));
      c = end;
    }
  }
  QRegion region;
  region.setRects(runs.data(), static_cast<int>(runs.size()));
  return region;
}

void TChangedCells::Clear() { std::fill(cells_.begin(), cells_.end(), 0); }

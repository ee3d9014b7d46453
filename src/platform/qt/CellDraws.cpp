#include "platform/qt/CellDraws.h"

#include <algorithm>
#include <utility>

bool TCellDraws::TCell::operator==(const TCell& other) const {
  return !Overflow && !other.Overflow && Count == other.Count &&
         std::equal(Draws, Draws + Count, other.Draws);
}

void TCellDraws::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  columns_ = (width + Cell - 1) / Cell;
  rows_ = (height + Cell - 1) / Cell;
  now_.assign(static_cast<size_t>(columns_) * rows_, TCell{});
  before_ = now_;
  all_ = true;
}

void TCellDraws::Add(int64_t what, int x, int y, int width, int height) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + width, width_), y1 = std::min(y + height, height_);
  if (x0 >= x1 || y0 >= y1) return;
  for (int r = y0 / Cell; r <= (y1 - 1) / Cell; ++r)
    for (int c = x0 / Cell; c <= (x1 - 1) / Cell; ++c) {
      TCell& cell = now_[static_cast<size_t>(r) * columns_ + c];
      if (cell.Count == PerCell)
        cell.Overflow = true;
      else
        cell.Draws[cell.Count++] = {what, x, y};
    }
}

QRect TCellDraws::CellRect(int column, int row) const {
  return QRect(column * Cell, row * Cell, Cell, Cell) & QRect(0, 0, width_, height_);
}

// One rectangle per run of changed cells in a row: rows never overlap and runs of a row are
// in order and apart, which is the banded form a region is made of.
QRegion TCellDraws::TakeChanged() {
  std::vector<QRect> runs;
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_;) {
      auto changed = [&](int column) {
        const size_t i = static_cast<size_t>(r) * columns_ + column;
        return all_ || !(now_[i] == before_[i]);
      };
      if (!changed(c)) {
        ++c;
        continue;
      }
      int end = c;
      while (end < columns_ && changed(end)) ++end;
      runs.push_back(CellRect(c, r).united(CellRect(end - 1, r)));
      c = end;
    }
  std::swap(now_, before_);
  std::fill(now_.begin(), now_.end(), TCell{});
  all_ = false;
  QRegion region;
  region.setRects(runs.data(), static_cast<int>(runs.size()));
  return region;
}

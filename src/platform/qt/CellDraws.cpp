#include "platform/qt/CellDraws.h"

#include <algorithm>
#include <utility>

void TCellDraws::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  columns_ = (width + Cell - 1) / Cell;
  rows_ = (height + Cell - 1) / Cell;
  const size_t cells = static_cast<size_t>(columns_) * rows_;
  now_ = {std::vector<uint8_t>(cells), std::vector<TDraw>(cells * PerCell)};
  before_ = now_;
  changed_.assign(cells, 0);
  differs_.assign(cells, 0);
  all_ = true;
}

void TCellDraws::Add(int64_t what, int x, int y, int width, int height) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + width, width_), y1 = std::min(y + height, height_);
  if (x0 >= x1 || y0 >= y1) return;
  for (int r = y0 / Cell; r <= (y1 - 1) / Cell; ++r)
    for (int c = x0 / Cell; c <= (x1 - 1) / Cell; ++c) {
      const size_t cell = Index(c, r);
      uint8_t& count = now_.Counts[cell];
      if (count >= PerCell) {
        count = Overflow;
        continue;
      }
      const TDraw draw{what, x, y};
      const size_t place = cell * PerCell + count;
      if (count >= before_.Counts[cell] || !(before_.Draws[place] == draw)) differs_[cell] = 1;
      now_.Draws[place] = draw;
      ++count;
    }
}

// Only the counts are cleared between frames: a cell's places beyond its count hold nothing.
bool TCellDraws::Changed(size_t cell) const {
  const uint8_t count = now_.Counts[cell];
  return differs_[cell] || count == Overflow || count != before_.Counts[cell];
}

QRect TCellDraws::CellRect(int column, int row) const {
  return QRect(column * Cell, row * Cell, Cell, Cell) & QRect(0, 0, width_, height_);
}

// One rectangle per run of changed cells in a row: rows never overlap and runs of a row are
// in order and apart, which is the banded form a region is made of.
QRegion TCellDraws::TakeChanged() {
  for (size_t cell = 0; cell < changed_.size(); ++cell) changed_[cell] = all_ || Changed(cell);
  runs_.clear();
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_;) {
      if (!WasChanged(c, r)) {
        ++c;
        continue;
      }
      int end = c;
      while (end < columns_ && WasChanged(end, r)) ++end;
      runs_.push_back(CellRect(c, r).united(CellRect(end - 1, r)));
      c = end;
    }
  std::swap(now_, before_);
  std::fill(now_.Counts.begin(), now_.Counts.end(), uint8_t{0});
  std::fill(differs_.begin(), differs_.end(), uint8_t{0});
  all_ = false;
  QRegion region;
  region.setRects(runs_.data(), static_cast<int>(runs_.size()));
  return region;
}

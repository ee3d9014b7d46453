#include "platform/qt/TileRecord.h"

#include <algorithm>

namespace {
// Cells needed to cover `pixels`, a partly covered edge cell counting as one.
int CellsFor(int pixels) {
  return pixels > 0 ? (pixels + TTileRecord::CellSize - 1) / TTileRecord::CellSize : 0;
}

// The cell holding pixel coordinate v, rounding down also for negative v.
int CellOf(int v) {
  return v >= 0 ? v / TTileRecord::CellSize
                : -((-v + TTileRecord::CellSize - 1) / TTileRecord::CellSize);
}
}  // namespace

void TTileRecord::Reset(int width, int height) {
  columns_ = CellsFor(width);
  rows_ = CellsFor(height);
  cells_.assign(static_cast<size_t>(columns_) * rows_, Unknown);
}

void TTileRecord::ForgetAll() { std::fill(cells_.begin(), cells_.end(), Unknown); }

bool TTileRecord::OnCell(int x, int y) const {
  return x >= 0 && y >= 0 && x % CellSize == 0 && y % CellSize == 0 && x / CellSize < columns_ &&
         y / CellSize < rows_;
}

void TTileRecord::Forget(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  int c0 = std::max(CellOf(x), 0), c1 = std::min(CellOf(x + width - 1), columns_ - 1);
  int r0 = std::max(CellOf(y), 0), r1 = std::min(CellOf(y + height - 1), rows_ - 1);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) cells_[static_cast<size_t>(r) * columns_ + c] = Unknown;
}

/*
 * Scans a sheet of patterns once and packs the stretches between key pixels into arrays that index
 * one another: pattern row to runs, run to pixels. Put follows the same indexes to copy a clipped
 * pattern, without going back to the sheet.
 */
#include "platform/qt/SpriteRuns.h"

#include <algorithm>
#include <cstring>

TSpriteRuns::TSpriteRuns(const QImage& picture, int width, int height, int columns, int count,
                         uint32_t key)
    : height_(height) {
  rowRuns_.reserve(static_cast<size_t>(count) * height + 1);
  for (int p = 0; p < count; ++p)
    for (int row = 0; row < height; ++row) {
      // Pushed even for a row with no runs, so the next entry always marks this row's end.
      rowRuns_.push_back(static_cast<uint32_t>(runs_.size()));
      const auto* line =
          reinterpret_cast<const uint32_t*>(picture.constScanLine((p / columns) * height + row)) +
          (p % columns) * width;
      for (int x = 0; x < width;) {
        if ((line[x] & 0xFFFFFFu) == key) {
          ++x;
          continue;
        }
        const int start = x;
        while (x < width && (line[x] & 0xFFFFFFu) != key) ++x;
        // Start and length are held in 16 bits, so a pattern may be at most 65535 pixels wide.
        runs_.push_back({static_cast<uint16_t>(start), static_cast<uint16_t>(x - start),
                         static_cast<uint32_t>(pixels_.size())});
        for (int i = start; i < x; ++i) pixels_.push_back(0xFF000000u | line[i]);
      }
    }
  rowRuns_.push_back(static_cast<uint32_t>(runs_.size()));
  rowRuns_.shrink_to_fit();
  runs_.shrink_to_fit();
  pixels_.shrink_to_fit();
}

void TSpriteRuns::Put(int pattern, QImage& to, QPoint at, const QRect& clip) const {
  // With at.y() = -5 and a clip from 0, drawing starts at pattern row 5.
  const int top = std::max(0, clip.top() - at.y());
  const int bottom = std::min(height_, clip.bottom() + 1 - at.y());
  if (top >= bottom) return;
  uchar* bits = to.bits();
  const qsizetype stride = to.bytesPerLine();
  const int left = clip.left(), right = clip.right() + 1;
  for (int row = top; row < bottom; ++row) {
    auto* out = reinterpret_cast<uint32_t*>(bits + (at.y() + row) * stride);
    const size_t r = static_cast<size_t>(pattern) * height_ + row;
    for (uint32_t i = rowRuns_[r]; i < rowRuns_[r + 1]; ++i) {
      const TRun& run = runs_[i];
      // With at.x() = 10, a run at 4 and left = 16, copying starts 2 pixels into the run.
      const int x0 = std::max(at.x() + run.X, left);
      const int x1 = std::min(at.x() + run.X + run.Length, right);
      if (x0 < x1)
        std::memcpy(out + x0, &pixels_[run.First + (x0 - at.x() - run.X)],
                    static_cast<size_t>(x1 - x0) * 4);
    }
  }
}

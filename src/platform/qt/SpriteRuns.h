#pragma once
// The drawn pixels of a transparent picture's patterns, row by row as runs of pixels that are
// not the key colour: only those are kept, so a sheet that is mostly key colour (the warrior's
// is three quarters) takes a fraction of the whole picture's memory, and a draw copies runs
// with no test per pixel.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <vector>

class TSpriteRuns {
 public:
  TSpriteRuns() = default;
  // The patterns of `picture` (RGB32), `width` x `height` pixels each, `columns` to a row and
  // `count` in all; pixels of the colour `key` (0xRRGGBB) are left out.
  TSpriteRuns(const QImage& picture, int width, int height, int columns, int count, uint32_t key);

  // Puts pattern `pattern` onto `to` (RGB32) with its top-left corner at `at`, cut to `clip`
  // (a part of `to`).
  void Put(int pattern, QImage& to, QPoint at, const QRect& clip) const;

 private:
  struct TRun {
    uint16_t X, Length;  // in the pattern's row
    uint32_t First;      // its first pixel in pixels_
  };
  int height_ = 0;
  std::vector<uint32_t> rowRuns_;  // each pattern row's first run in runs_, and one past the last
  std::vector<TRun> runs_;
  std::vector<uint32_t> pixels_;
};

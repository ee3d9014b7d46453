#pragma once
// Which 32-pixel cells of the surface were drawn on since the last flip, so that only those
// are copied and shown.
#include <QRegion>
#include <cstdint>
#include <vector>

class TChangedCells {
 public:
  // A surface of width x height pixels, everything changed (nothing of it is shown yet).
  void Reset(int width, int height);
  // Pixels of the rectangle were drawn; the part outside the surface is ignored.
  void Mark(int x, int y, int width, int height);
  // The whole surface was drawn on.
  void MarkAll() { all_ = true; }
  // The changed pixels: whole cells, cut to the surface, in rows of runs.
  QRegion Region() const;
  // Nothing changed since now.
  void Clear();

 private:
  int width_ = 0, height_ = 0;  // pixels
  int columns_ = 0, rows_ = 0;  // cells
  bool all_ = false;            // every cell changed
  std::vector<uint8_t> cells_;  // 1: changed
};

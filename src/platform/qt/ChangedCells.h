#pragma once
// Which 32-pixel cells of the surface were drawn on since the last flip, so that only those
// are compared, copied and shown.
#include <QRegion>
#include <cstdint>
#include <functional>
#include <vector>

class TChangedCells {
 public:
  // A surface of width x height pixels, nothing drawn on.
  void Reset(int width, int height);
  // Pixels of the rectangle were drawn; the part outside the surface is ignored.
  void Mark(int x, int y, int width, int height);
  // The whole surface was drawn on.
  void MarkAll();
  // Keeps only the drawn cells (each given cut to the surface) for which `changed` holds.
  void KeepIf(const std::function<bool(const QRect&)>& changed);
  // The drawn cells, cut to the surface, in rows of runs.
  QRegion Region() const;
  // Nothing drawn on since now.
  void Clear();

 private:
  QRect CellRect(int column, int row) const;

  int width_ = 0, height_ = 0;  // pixels
  int columns_ = 0, rows_ = 0;  // cells
  std::vector<uint8_t> cells_;  // 1: drawn on
};

#pragma once
// Which opaque tile each 32-pixel cell of the back buffer shows, so that a tile drawn again
// at the same place over unchanged pixels can be skipped.
#include <cstdint>
#include <vector>

class TTileRecord {
 public:
  static constexpr int CellSize = 32;
  static constexpr int32_t Unknown = -1;

  // A record for a surface of width x height pixels, every cell unknown.
  void Reset(int width, int height);
  // Every cell unknown (the pixels changed in ways the record cannot follow).
  void ForgetAll();
  // Whether a draw at (x, y) of one cell's size lies exactly on a cell of the record.
  bool OnCell(int x, int y) const;
  // The tile the cell at (x, y) shows; Unknown when no tile or something else is there.
  int32_t Shown(int x, int y) const { return cells_[Index(x, y)]; }
  // The cell at (x, y) now shows `tile`.
  void Remember(int x, int y, int32_t tile) { cells_[Index(x, y)] = tile; }
  // Something other than a whole tile was drawn over the rectangle: its cells are unknown.
  void Forget(int x, int y, int width, int height);

 private:
  int Index(int x, int y) const { return (y / CellSize) * columns_ + x / CellSize; }
  int columns_ = 0;
  int rows_ = 0;
  std::vector<int32_t> cells_;
};

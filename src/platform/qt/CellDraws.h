#pragma once
// What was drawn on each 32-pixel cell of the surface in this frame and in the frame before,
// so that a flip shows only the cells whose draws differ without looking at a pixel. Every
// draw puts fixed pixels over some of a cell and leaves the rest, so drawing a cell's draws of
// the last frame again, in the same order, over that frame gives the same pixels.
#include <QRegion>
#include <cstdint>
#include <vector>

class TCellDraws {
 public:
  static constexpr int Cell = 32;
  static constexpr int PerCell = 8;  // draws a cell keeps; more make it count as changed

  // A surface of width x height pixels whose first frame counts as changed all over.
  void Reset(int width, int height);
  // `what` (a pattern, or a text's own number) drawn with its top-left corner at (x, y),
  // covering width x height pixels; the part outside the surface is ignored.
  void Add(int64_t what, int x, int y, int width, int height);
  // The pixels of this frame changed in ways the record cannot follow (a fill, new pictures).
  void ChangeAll() { all_ = true; }
  // The cells whose draws in this frame differ from those of the frame before, in rows of runs;
  // this frame then becomes the frame before.
  QRegion TakeChanged();
  // Whether the cell at (column, row) was one of the last TakeChanged's.
  bool WasChanged(int column, int row) const { return changed_[Index(column, row)] != 0; }

 private:
  struct TDraw {
    int64_t What;
    int32_t X, Y;
    bool operator==(const TDraw&) const = default;
  };
  static constexpr uint8_t Overflow = PerCell + 1;  // a count for more draws than a cell keeps
  // The draws of every cell in one frame: a count per cell, and PerCell places for each.
  struct TFrame {
    std::vector<uint8_t> Counts;
    std::vector<TDraw> Draws;
  };
  // Cells lie column by column, the order in which the arena's ground is drawn.
  size_t Index(int column, int row) const { return static_cast<size_t>(column) * rows_ + row; }
  bool Changed(size_t cell) const;
  QRect CellRect(int column, int row) const;

  int width_ = 0, height_ = 0;  // pixels
  int columns_ = 0, rows_ = 0;  // cells
  TFrame now_, before_;
  std::vector<uint8_t> differs_;  // per cell: a draw of this frame differs from the one before
  std::vector<uint8_t> changed_;  // per cell: the last TakeChanged counted it
  std::vector<QRect> runs_;       // the last TakeChanged's, kept for its room
  bool all_ = true;  // every cell counts as changed in this frame
};

#pragma once
// The drawing surface on one QImage buffer: the game draws a frame over the one before, and a
// flip has the widget show the cells whose draws differ from those of the frame before. A
// draw's pixels wait for the flip, which puts them only on those cells: on the others the same
// draws over the same pixels would change none. The game draws and flips in one go, so the
// widget never paints a frame half drawn.
#include <QImage>
#include <QPointer>
#include <cstdint>
#include <vector>

#include "platform/Surface.h"
#include "platform/qt/CellDraws.h"
#include "platform/qt/QtImageList.h"
#include "platform/qt/SurfaceWidget.h"
#include "platform/qt/TextImages.h"
#include "platform/qt/TileRecord.h"

class TQtSurface : public IDrawSurface {
 public:
  explicit TQtSurface(TQtImageList& images) : images_(images) {}
  ~TQtSurface() override;

  // The widget that Flip shows frames on; null shows nothing.
  void SetTarget(TSurfaceWidget* widget) { target_ = widget; }
  // Whether draws that would change no pixel are left out: on cells whose draws repeat, and a
  // terrain tile that a cell already shows (on by default).
  void SetTileSkipping(bool on) { skipping_ = on; }
  // The buffer as drawn so far; null while not initialised.
  const QImage& BackBuffer() const;

  void FillBlack() override;
  void Draw(int slot, int pattern, int x, int y) override;
  void TextOut(int x, int y, const std::string& bytes) override;
  void Flip() override;

 protected:
  void DoInitialize() override;
  void DoFinalize() override;

 private:
  // A draw waiting for the flip (one that a tile already shown makes no such step): pattern
  // `Pattern` of `Slot`, or text image `Pattern` of stepTexts_ when `Slot` is TextSlot.
  struct TStep {
    int Slot, Pattern;
    QPoint At;
    QRect Source;  // in the sheet, or the text image's rectangle
  };
  static constexpr int TextSlot = -1;

  bool Drawable();
  void DrawSteps(bool onChangedCells);
  void DrawStep(const TStep& step, const QRect& clip);
  bool TileAlreadyShown(int slot, int pattern, const QRect& source, int x, int y);

  TQtImageList& images_;
  QPointer<TSurfaceWidget> target_;
  QImage frame_;       // the buffer drawn on and shown
  TCellDraws drawn_;  // what each cell got in this frame and in the last
  TTileRecord tiles_;
  uint32_t generation_ = 0;  // image list rebuilds the tile record knows of
  TTextImages texts_;
  std::vector<TStep> steps_;       // this frame's draws, in order
  std::vector<QImage> stepTexts_;  // the text images that steps_ draw
  bool skipping_ = true;
  bool flipped_ = false;  // the frame on the buffer was flipped and is not drawn on yet
};

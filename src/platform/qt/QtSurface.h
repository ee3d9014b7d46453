#pragma once
// The drawing surface on two QImage buffers: the game draws on the back one while the widget
// shows the front one. A flip keeps of the cells drawn on only those whose pixels changed,
// shows them and copies them into the other buffer, which becomes the back one.
#include <QImage>
#include <QPointer>
#include <cstdint>

#include "platform/Surface.h"
#include "platform/qt/ChangedCells.h"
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
  // Whether a terrain tile that a cell already shows is skipped (on by default).
  void SetTileSkipping(bool on) { skipping_ = on; }
  // The back buffer as drawn so far; null while not initialised.
  const QImage& BackBuffer() const { return buffers_[back_]; }

  void FillBlack() override;
  void Draw(int slot, int pattern, int x, int y) override;
  void TextOut(int x, int y, const std::string& bytes) override;
  void Flip() override;

 protected:
  void DoInitialize() override;
  void DoFinalize() override;

 private:
  bool TileAlreadyShown(int slot, int pattern, const QRect& source, int x, int y);
  QImage& Back() { return buffers_[back_]; }

  TQtImageList& images_;
  QPointer<TSurfaceWidget> target_;
  QImage buffers_[2];
  int back_ = 0;           // the buffer drawn on
  TChangedCells changed_;  // drawn on since the last flip
  TTileRecord tiles_;
  uint32_t generation_ = 0;  // image list rebuilds the tile record knows of
  TTextImages texts_;
  bool skipping_ = true;
};

#pragma once
// The drawing surface on a QImage back buffer, drawn with one QPainter.
#include <QImage>
#include <QPainter>
#include <cstdint>

#include "platform/Surface.h"
#include "platform/qt/QtImageList.h"
#include "platform/qt/TextImages.h"
#include "platform/qt/TileRecord.h"

class TSurfaceWidget;

class TQtSurface : public IDrawSurface {
 public:
  explicit TQtSurface(TQtImageList& images) : images_(images) {}

  // The widget that Flip shows frames on; null shows nothing.
  void SetTarget(TSurfaceWidget* widget) { target_ = widget; }
  // Whether a terrain tile that a cell already shows is skipped (on by default).
  void SetTileSkipping(bool on) { skipping_ = on; }
  // The back buffer as drawn so far; null while not initialised.
  const QImage& BackBuffer() const { return back_; }

  void FillBlack() override;
  void Draw(int slot, int pattern, int x, int y) override;
  void TextOut(int x, int y, const std::string& bytes) override;
  void Flip() override;

 protected:
  void DoInitialize() override;
  void DoFinalize() override;

 private:
  bool TileAlreadyShown(int slot, int pattern, const QRect& source, int x, int y);

  TQtImageList& images_;
  TSurfaceWidget* target_ = nullptr;
  QImage back_;
  QPainter painter_;  // active on back_ while initialised
  TTileRecord tiles_;
  uint32_t generation_ = 0;  // image list rebuilds the tile record knows of
  TTextImages texts_;
  bool skipping_ = true;
};

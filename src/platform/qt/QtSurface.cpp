#include "platform/qt/QtSurface.h"

#include "platform/qt/SurfaceWidget.h"

void TQtSurface::DoInitialize() {
  if (painter_.isActive()) painter_.end();
  back_ = QImage(SurfaceWidth(), SurfaceHeight(), QImage::Format_RGB32);
  back_.fill(Qt::black);
  painter_.begin(&back_);
  tiles_.Reset(SurfaceWidth(), SurfaceHeight());
  images_.RebuildAll();
  generation_ = images_.Generation();
}

void TQtSurface::DoFinalize() {
  if (painter_.isActive()) painter_.end();
  back_ = QImage();
  tiles_.Reset(0, 0);
}

void TQtSurface::FillBlack() {
  if (back_.isNull()) return;
  painter_.fillRect(back_.rect(), Qt::black);
  tiles_.ForgetAll();
}

void TQtSurface::Draw(int slot, int pattern, int x, int y) {
  if (back_.isNull()) return;
  QRect source = images_.PatternRect(slot, pattern);
  if (source.isEmpty()) return;
  if (TileAlreadyShown(slot, pattern, source, x, y)) return;
  painter_.drawImage(QPoint(x, y), images_.Patterns(slot).Sheet, source);
}

// Keeps the tile record up to date for a draw about to happen; true when the draw would
// change no pixel because the same opaque tile is already there.
bool TQtSurface::TileAlreadyShown(int slot, int pattern, const QRect& source, int x, int y) {
  if (images_.Generation() != generation_) {
    tiles_.ForgetAll();
    generation_ = images_.Generation();
  }
  bool wholeCell = images_.Patterns(slot).Opaque && source.width() == TTileRecord::CellSize &&
                   source.height() == TTileRecord::CellSize && tiles_.OnCell(x, y);
  if (!wholeCell) {
    tiles_.Forget(x, y, source.width(), source.height());
    return false;
  }
  int32_t tile = slot << 16 | pattern;
  if (skipping_ && tiles_.Shown(x, y) == tile) return true;
  tiles_.Remember(x, y, tile);
  return false;
}

void TQtSurface::TextOut(int x, int y, const std::string& bytes) {
  if (back_.isNull() || bytes.empty()) return;
  const TTextImages::TTextImage& text = texts_.Get(bytes, Font);
  QPoint at = QPoint(x, y) + text.Offset;
  tiles_.Forget(at.x(), at.y(), text.Image.width(), text.Image.height());
  painter_.drawImage(at, text.Image);
}

void TQtSurface::Flip() {
  if (target_ && !back_.isNull()) target_->ShowFrame(back_);
}

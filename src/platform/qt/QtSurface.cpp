#include "platform/qt/QtSurface.h"

#include <cstring>
#include <utility>

#include "platform/qt/SurfaceWidget.h"

namespace {
// Copies the pixels of `area` from one buffer of the same size and format into the other.
void CopyArea(const QImage& from, QImage& to, const QRect& area) {
  const size_t bytes = static_cast<size_t>(area.width()) * 4;
  for (int y = area.top(); y <= area.bottom(); ++y)
    std::memcpy(to.scanLine(y) + area.left() * 4, from.constScanLine(y) + area.left() * 4, bytes);
}
}  // namespace

TQtSurface::~TQtSurface() { DoFinalize(); }

void TQtSurface::DoInitialize() {
  DoFinalize();
  for (int i = 0; i < 2; ++i) {
    buffers_[i] = QImage(SurfaceWidth(), SurfaceHeight(), QImage::Format_RGB32);
    buffers_[i].fill(Qt::black);
    painters_[i].begin(&buffers_[i]);
  }
  changed_.Reset(SurfaceWidth(), SurfaceHeight());
  tiles_.Reset(SurfaceWidth(), SurfaceHeight());
  images_.RebuildAll();
  generation_ = images_.Generation();
}

// The widget keeps the last frame it was given; the buffers go.
void TQtSurface::DoFinalize() {
  for (QPainter& painter : painters_)
    if (painter.isActive()) painter.end();
  if (target_ && !buffers_[back_ ^ 1].isNull()) target_->KeepFrame(std::move(buffers_[back_ ^ 1]));
  buffers_[0] = buffers_[1] = QImage();
  tiles_.Reset(0, 0);
  changed_.Reset(0, 0);
}

void TQtSurface::FillBlack() {
  if (Back().isNull()) return;
  painters_[back_].fillRect(Back().rect(), Qt::black);
  tiles_.ForgetAll();
  changed_.MarkAll();
}

void TQtSurface::Draw(int slot, int pattern, int x, int y) {
  if (Back().isNull()) return;
  QRect source = images_.PatternRect(slot, pattern);
  if (source.isEmpty()) return;
  if (TileAlreadyShown(slot, pattern, source, x, y)) return;
  painters_[back_].drawImage(QPoint(x, y), images_.Patterns(slot).Sheet, source);
  changed_.Mark(x, y, source.width(), source.height());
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
  if (Back().isNull() || bytes.empty()) return;
  const TTextImages::TTextImage& text = texts_.Get(bytes, Font);
  QPoint at = QPoint(x, y) + text.Offset;
  tiles_.Forget(at.x(), at.y(), text.Image.width(), text.Image.height());
  painters_[back_].drawImage(at, text.Image);
  changed_.Mark(at.x(), at.y(), text.Image.width(), text.Image.height());
}

// The drawn buffer goes to the front; the other one, a frame behind, gets the changed cells.
void TQtSurface::Flip() {
  if (Back().isNull()) return;
  const QRegion changed = changed_.Region();
  const QImage& front = Back();
  if (target_) target_->ShowFrame(front, changed);
  back_ ^= 1;
  for (const QRect& area : changed) CopyArea(front, Back(), area);
  changed_.Clear();
}

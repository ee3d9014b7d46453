#include "platform/qt/QtSurface.h"

#include <cstring>
#include <utility>

#include "platform/qt/SurfaceWidget.h"

namespace {
// The pixels of row y from column x on (images of 32-bit pixels).
inline const uint32_t* Pixels(const QImage& image, int x, int y) {
  return reinterpret_cast<const uint32_t*>(image.constScanLine(y)) + x;
}
inline uint32_t* Pixels(uchar* bits, qsizetype stride, int x, int y) {
  return reinterpret_cast<uint32_t*>(bits + y * stride) + x;
}

// Puts the `source` part of a sheet onto the buffer with its top-left corner at `at`, cut to
// the buffer. Sheet pixels are opaque or fully transparent (the key colour), so a pixel is
// either copied or left out, as the painter would; a pixel's top bit tells which.
void Put(const QImage& sheet, const QRect& source, QImage& to, QPoint at) {
  const QRect target = QRect(at, source.size()) & to.rect();
  if (target.isEmpty()) return;
  const QPoint from = source.topLeft() + target.topLeft() - at;
  const bool opaque = !sheet.hasAlphaChannel();
  uchar* bits = to.bits();
  const qsizetype stride = to.bytesPerLine();
  for (int row = 0; row < target.height(); ++row) {
    const uint32_t* in = Pixels(sheet, from.x(), from.y() + row);
    uint32_t* out = Pixels(bits, stride, target.x(), target.y() + row);
    if (opaque) {
      std::memcpy(out, in, static_cast<size_t>(target.width()) * 4);
      continue;
    }
    for (int i = 0; i < target.width(); ++i) {
      const uint32_t keep = static_cast<uint32_t>(static_cast<int32_t>(in[i]) >> 31);
      out[i] = (in[i] & keep) | (out[i] & ~keep);
    }
  }
}

// Whether the two buffers differ inside `area`.
bool Differ(const QImage& a, const QImage& b, const QRect& area) {
  const size_t bytes = static_cast<size_t>(area.width()) * 4;
  for (int y = area.top(); y <= area.bottom(); ++y)
    if (std::memcmp(Pixels(a, area.left(), y), Pixels(b, area.left(), y), bytes) != 0) return true;
  return false;
}

// Copies the pixels of `area` from one buffer into the other.
void CopyArea(const QImage& from, QImage& to, const QRect& area) {
  const size_t bytes = static_cast<size_t>(area.width()) * 4;
  uchar* bits = to.bits();
  for (int y = area.top(); y <= area.bottom(); ++y)
    std::memcpy(Pixels(bits, to.bytesPerLine(), area.left(), y), Pixels(from, area.left(), y),
                bytes);
}
}  // namespace

TQtSurface::~TQtSurface() { DoFinalize(); }

void TQtSurface::DoInitialize() {
  DoFinalize();
  for (QImage& buffer : buffers_) {
    buffer = QImage(SurfaceWidth(), SurfaceHeight(), QImage::Format_RGB32);
    buffer.fill(Qt::black);
  }
  changed_.Reset(SurfaceWidth(), SurfaceHeight());
  tiles_.Reset(SurfaceWidth(), SurfaceHeight());
  images_.RebuildAll();
  generation_ = images_.Generation();
}

// The widget keeps the last frame it was given; the buffers go.
void TQtSurface::DoFinalize() {
  if (target_ && !buffers_[back_ ^ 1].isNull()) target_->KeepFrame(std::move(buffers_[back_ ^ 1]));
  buffers_[0] = buffers_[1] = QImage();
  tiles_.Reset(0, 0);
  changed_.Reset(0, 0);
}

void TQtSurface::FillBlack() {
  if (Back().isNull()) return;
  Back().fill(Qt::black);
  tiles_.ForgetAll();
  changed_.MarkAll();
}

void TQtSurface::Draw(int slot, int pattern, int x, int y) {
  if (Back().isNull()) return;
  QRect source = images_.PatternRect(slot, pattern);
  if (source.isEmpty()) return;
  if (TileAlreadyShown(slot, pattern, source, x, y)) return;
  Put(images_.Patterns(slot).Sheet, source, Back(), QPoint(x, y));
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
  Put(text.Image, text.Image.rect(), Back(), at);
  changed_.Mark(at.x(), at.y(), text.Image.width(), text.Image.height());
}

// The drawn buffer goes to the front with the cells that differ from the frame before; the
// other one, that frame, gets those cells and is drawn on next.
void TQtSurface::Flip() {
  if (Back().isNull()) return;
  const QImage& drawn = Back();
  const QImage& before = buffers_[back_ ^ 1];
  changed_.KeepIf([&](const QRect& cell) { return Differ(drawn, before, cell); });
  const QRegion changed = changed_.Region();
  if (target_) target_->ShowFrame(drawn, changed);
  back_ ^= 1;
  for (const QRect& area : changed) CopyArea(drawn, Back(), area);
  changed_.Clear();
}

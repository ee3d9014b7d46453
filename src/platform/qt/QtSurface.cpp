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
// `clip` (a part of the buffer). Sheet pixels are opaque or fully transparent (the key colour),
// so a pixel is either copied or left out, as the painter would; a pixel's top bit tells which.
void Put(const QImage& sheet, const QRect& source, QImage& to, QPoint at, const QRect& clip) {
  const QRect target = QRect(at, source.size()) & clip;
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

}  // namespace

TQtSurface::~TQtSurface() { DoFinalize(); }

void TQtSurface::DoInitialize() {
  DoFinalize();
  const QSize size(SurfaceWidth(), SurfaceHeight());
  frame_ = target_ ? target_->NewFrameBuffer(size) : BlackImage(size);
  drawn_.Reset(SurfaceWidth(), SurfaceHeight());
  tiles_.Reset(SurfaceWidth(), SurfaceHeight());
  images_.RebuildAll();
  generation_ = images_.Generation();
}

// The widget keeps the frame as it is; the buffer goes.
void TQtSurface::DoFinalize() {
  if (target_ && !frame_.isNull()) target_->KeepFrame(std::move(frame_));
  frame_ = QImage();
  tiles_.Reset(0, 0);
  drawn_.Reset(0, 0);
  steps_.clear();
  stepTexts_.clear();
}

// Whether there is a buffer to draw on. The widget may have had the screen read the flipped
// frame straight from it; a new frame is drawn over it only once the screen has read it all,
// else a cell drawn half-way could go to the window and stay there while its draws repeat.
bool TQtSurface::Drawable() {
  if (flipped_ && target_) target_->WaitUntilShown();
  flipped_ = false;
  return !frame_.isNull();
}

// The draws before a fill would be covered by it.
void TQtSurface::FillBlack() {
  if (!Drawable()) return;
  frame_.fill(Qt::black);
  steps_.clear();
  stepTexts_.clear();
  tiles_.ForgetAll();
  drawn_.ChangeAll();
}

void TQtSurface::Draw(int slot, int pattern, int x, int y) {
  if (frame_.isNull()) return;
  QRect source = images_.PatternRect(slot, pattern);
  if (source.isEmpty()) return;
  drawn_.Add(int64_t{slot} << 16 | pattern, x, y, source.width(), source.height());
  if (!TileAlreadyShown(slot, pattern, source, x, y))
    steps_.push_back({slot, pattern, QPoint(x, y), source});
}

// A text is told apart from every other by its image's own number (never given twice), which
// the record keeps apart from patterns by its sign.
void TQtSurface::TextOut(int x, int y, const std::string& bytes) {
  if (bytes.empty() || frame_.isNull()) return;
  const TTextImages::TTextImage& text = texts_.Get(bytes, Font);
  QPoint at = QPoint(x, y) + text.Offset;
  drawn_.Add(-1 - text.Image.cacheKey(), at.x(), at.y(), text.Image.width(), text.Image.height());
  tiles_.Forget(at.x(), at.y(), text.Image.width(), text.Image.height());
  steps_.push_back({TextSlot, static_cast<int>(stepTexts_.size()), at, text.Image.rect()});
  stepTexts_.push_back(text.Image);
}

// Draws looked at before the flip are put whole: which cells they change is known only then.
// (No surface is made const: the draws only complete the buffer that it already stands for.)
const QImage& TQtSurface::BackBuffer() const {
  if (!steps_.empty()) const_cast<TQtSurface*>(this)->DrawSteps(false);
  return frame_;
}

// The frame is shown with the cells whose draws differ from the frame before; it stays the
// buffer the next frame is drawn on.
void TQtSurface::Flip() {
  if (frame_.isNull()) return;
  const QRegion changed = drawn_.TakeChanged();
  DrawSteps(skipping_);
  if (target_) target_->ShowFrame(frame_, changed);
  flipped_ = true;
}

// Puts this frame's draws in order, whole or only on the cells the last TakeChanged found
// changed, a run of neighbouring cells at a time.
void TQtSurface::DrawSteps(bool onChangedCells) {
  if (!Drawable()) return;
  const QRect surface = frame_.rect();
  const int cell = TCellDraws::Cell;
  for (const TStep& step : steps_) {
    const QRect area = QRect(step.At, step.Source.size()) & surface;
    if (area.isEmpty()) continue;
    if (!onChangedCells) {
      DrawStep(step, area);
      continue;
    }
    const int left = area.left() / cell, right = area.right() / cell;
    for (int r = area.top() / cell; r <= area.bottom() / cell; ++r)
      for (int c = left; c <= right;) {
        if (!drawn_.WasChanged(c, r)) {
          ++c;
          continue;
        }
        int end = c;
        while (end <= right && drawn_.WasChanged(end, r)) ++end;
        DrawStep(step, area & QRect(c * cell, r * cell, (end - c) * cell, cell));
        c = end;
      }
  }
  steps_.clear();
  stepTexts_.clear();
}

// One draw's pixels within `clip`.
void TQtSurface::DrawStep(const TStep& step, const QRect& clip) {
  if (step.Slot == TextSlot) {
    const QImage& text = stepTexts_[static_cast<size_t>(step.Pattern)];
    Put(text, text.rect(), frame_, step.At, clip);
    return;
  }
  const TQtImageList::TPatterns& patterns = images_.Patterns(step.Slot);
  if (patterns.Opaque)
    Put(patterns.Sheet, step.Source, frame_, step.At, clip);
  else
    patterns.Runs.Put(step.Pattern, frame_, step.At, clip);
}

// Keeps the tile record up to date for a draw about to happen; true when the draw would
// change no pixel because the same opaque tile is already there.
bool TQtSurface::TileAlreadyShown(int slot, int pattern, const QRect& source, int x, int y) {
  if (images_.Generation() != generation_) {
    tiles_.ForgetAll();
    drawn_.ChangeAll();  // the same patterns have other pixels now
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

#include "platform/qt/SurfaceWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

TSurfaceWidget::TSurfaceWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

// A frame after a kept one (or none) is new all over: the surface compared it with its own
// frame before, not with what is shown. The changes of a running game are painted and sent
// to the screen at once: through the event queue each frame would take a second turn of the
// event loop.
void TSurfaceWidget::ShowFrame(const QImage& frame, const QRegion& changed) {
  const bool whole = frame_ == &kept_;
  frame_ = &frame;
  kept_ = QImage();
  if (whole)
    update();
  else
    repaint(OnWidget(changed));
}

void TSurfaceWidget::KeepFrame(QImage frame) {
  kept_ = std::move(frame);
  frame_ = &kept_;
}

// The largest rectangle of the frame's shape that fits, centred.
QRect TSurfaceWidget::FrameRect() const {
  const QSize frame = frame_->size();
  if (frame.isEmpty()) return rect();
  const QSize fit = frame.scaled(size(), Qt::KeepAspectRatio);
  return QRect(QPoint((width() - fit.width()) / 2, (height() - fit.height()) / 2), fit);
}

// The widget pixels that show the changed frame pixels.
QRegion TSurfaceWidget::OnWidget(const QRegion& changed) {
  const QRect shown = FrameRect();
  if (shown.size() == frame_->size()) return changed.translated(shown.topLeft());
  QRegion region;
  for (const QRect& r : changed)
    region += scaler_.Covering(frame_->size(), shown.size(), r).translated(shown.topLeft());
  return region;
}

void TSurfaceWidget::SetCursorHidden(bool hidden) {
  if (hidden)
    setCursor(Qt::BlankCursor);
  else
    unsetCursor();
}

void TSurfaceWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect shown = FrameRect();
  if (frame_->isNull()) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  for (const QRect& r : event->region() - shown) painter.fillRect(r, Qt::black);
  const bool scaled = shown.size() != frame_->size();
  for (const QRect& r : event->region() & shown) {
    if (scaled)
      PaintScaled(painter, shown, r);
    else
      painter.drawImage(r.topLeft(), *frame_, r.translated(-shown.topLeft()));
  }
}

// Scales the widget pixels `r` in strips of a few rows, which stay in the cache on their way
// to the window: a scaled copy of the whole frame would be megabytes away.
void TSurfaceWidget::PaintScaled(QPainter& painter, const QRect& shown, const QRect& r) {
  constexpr int StripRows = 32;
  if (strip_.width() < r.width())
    strip_ = QImage(std::max(r.width(), 256), StripRows, QImage::Format_RGB32);
  for (int top = r.top(); top <= r.bottom(); top += StripRows) {
    const QRect band(r.left(), top, r.width(), std::min(StripRows, r.bottom() + 1 - top));
    scaler_.Scale(*frame_, shown.size(), band.translated(-shown.topLeft()), strip_);
    painter.drawImage(band.topLeft(), strip_, QRect(QPoint(), band.size()));
  }
}

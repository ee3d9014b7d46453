#include "platform/qt/SurfaceWidget.h"

#include <QPaintEvent>
#include <QPainter>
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
  if (whole) {
    Rescale();
    update();
  } else {
    repaint(OnWidget(changed));
  }
}

void TSurfaceWidget::KeepFrame(QImage frame) {
  kept_ = std::move(frame);
  frame_ = &kept_;
  Rescale();
}

// The largest rectangle of the frame's shape that fits, centred.
QRect TSurfaceWidget::FrameRect() const {
  const QSize frame = frame_->size();
  if (frame.isEmpty()) return rect();
  const QSize fit = frame.scaled(size(), Qt::KeepAspectRatio);
  return QRect(QPoint((width() - fit.width()) / 2, (height() - fit.height()) / 2), fit);
}

// The whole frame scaled afresh to its shown size (or not at all when it fits exactly).
void TSurfaceWidget::Rescale() {
  const QRect shown = FrameRect();
  if (frame_->isNull() || shown.size() == frame_->size()) {
    scaled_ = QImage();
    return;
  }
  if (scaled_.size() != shown.size()) scaled_ = QImage(shown.size(), QImage::Format_RGB32);
  scaler_.Scale(*frame_, scaled_, scaled_.rect());
}

// The widget pixels that show the changed frame pixels, scaled anew.
QRegion TSurfaceWidget::OnWidget(const QRegion& changed) {
  const QRect shown = FrameRect();
  if (scaled_.isNull()) return changed.translated(shown.topLeft());
  QRegion region;
  for (const QRect& r : changed) {
    const QRect area = scaler_.Covering(frame_->size(), scaled_.size(), r);
    scaler_.Scale(*frame_, scaled_, area);
    region += area.translated(shown.topLeft());
  }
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
  const QImage& picture = scaled_.isNull() ? *frame_ : scaled_;
  for (const QRect& r : event->region() & shown)
    painter.drawImage(r.topLeft(), picture, r.translated(-shown.topLeft()));
}

void TSurfaceWidget::resizeEvent(QResizeEvent*) { Rescale(); }

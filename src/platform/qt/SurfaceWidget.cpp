#include "platform/qt/SurfaceWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <utility>

TSurfaceWidget::TSurfaceWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void TSurfaceWidget::ShowFrame(const QImage& frame, const QRegion& changed) {
  const bool resized = frame.size() != frame_->size();
  frame_ = &frame;
  kept_ = QImage();
  if (resized) {
    Rescale();
    update();
  } else {
    update(OnWidget(changed));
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

// The widget pixels that show the changed frame pixels, scaled anew; a blended pixel also
// takes from the frame pixels around it, one frame pixel each way.
QRegion TSurfaceWidget::OnWidget(const QRegion& changed) {
  const QRect shown = FrameRect();
  if (scaled_.isNull()) return changed.translated(shown.topLeft());
  const double sx = double(shown.width()) / frame_->width();
  const double sy = double(shown.height()) / frame_->height();
  const int margin =
      TFrameScaler::Blends(frame_->size(), shown.size()) ? int(std::ceil(std::max(sx, sy))) + 1 : 0;
  QRegion region;
  for (const QRect& r : changed) {
    const QRect area = QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy)
                           .toAlignedRect()
                           .adjusted(-margin, -margin, margin, margin) &
                       scaled_.rect();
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

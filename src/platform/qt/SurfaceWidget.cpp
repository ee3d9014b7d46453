#include "platform/qt/SurfaceWidget.h"

#include <QPainter>
#include <cstring>

TSurfaceWidget::TSurfaceWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void TSurfaceWidget::ShowFrame(const QImage& frame) {
  // A copy into our own buffer: the back buffer is drawn on again at once, and sharing it
  // would make every next frame detach a fresh image.
  if (frame_.size() != frame.size() || frame_.format() != frame.format())
    frame_ = QImage(frame.size(), frame.format());
  std::memcpy(frame_.bits(), frame.constBits(), static_cast<size_t>(frame.sizeInBytes()));
  update();
}

void TSurfaceWidget::SetCursorHidden(bool hidden) {
  if (hidden)
    setCursor(Qt::BlankCursor);
  else
    unsetCursor();
}

void TSurfaceWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (frame_.isNull())
    painter.fillRect(rect(), Qt::black);
  else
    painter.drawImage(rect(), frame_);
}

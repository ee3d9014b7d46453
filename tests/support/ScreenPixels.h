#pragma once
// What a window shows on the (offscreen) screen, and what a whole repaint of a surface widget
// would show there.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "platform/qt/FrameScaler.h"
#include "platform/qt/SurfaceWidget.h"

// The pixels of `widget` as its window shows them now, as RGB32.
inline QImage OnScreen(const QWidget& widget) {
  const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
  return QApplication::primaryScreen()
      ->grabWindow(widget.window()->winId(), at.x(), at.y(), widget.width(), widget.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// The widget's frame scaled afresh as a whole and centred on black.
inline QImage WholeFrame(const TSurfaceWidget& widget) {
  QImage whole(widget.size(), QImage::Format_RGB32);
  whole.fill(Qt::black);
  const QRect shown = widget.FrameRect();
  QImage scaled(shown.size(), QImage::Format_RGB32);
  TFrameScaler().Scale(widget.CurrentFrame(), shown.size(), scaled.rect(), scaled);
  QPainter(&whole).drawImage(shown.topLeft(), scaled);
  return whole;
}

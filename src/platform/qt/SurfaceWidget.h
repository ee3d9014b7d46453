#pragma once
// The drawing control of the main window: shows the last flipped frame at the largest size
// that fits the widget, keeping its shape, centred on black. Only what a flip changed is
// scaled and painted again, a strip at a time, with no scaled copy of the whole frame.
#include <QImage>
#include <QRegion>
#include <QWidget>

#include "platform/qt/FrameScaler.h"

class QPainter;

class TSurfaceWidget : public QWidget {
  Q_OBJECT

 public:
  explicit TSurfaceWidget(QWidget* parent = nullptr);

  // Shows a finished frame that stays unchanged until the next call; `changed` (frame
  // pixels) is where it differs from the frame before.
  void ShowFrame(const QImage& frame, const QRegion& changed);
  // Keeps showing this frame, whose buffer the surface gave up.
  void KeepFrame(QImage frame);
  // The frame being shown; null before the first flip.
  const QImage& CurrentFrame() const { return *frame_; }
  // Where the frame lies in the widget.
  QRect FrameRect() const;
  // Hides the mouse pointer over the drawing (full screen) or shows it again.
  void SetCursorHidden(bool hidden);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRegion OnWidget(const QRegion& changed);
  void PaintScaled(QPainter& painter, const QRect& shown, const QRect& r);

  const QImage* frame_ = &kept_;  // the surface's front buffer, or kept_
  QImage kept_;
  QImage strip_;  // a strip of the frame at its shown size, being painted
  TFrameScaler scaler_;
};

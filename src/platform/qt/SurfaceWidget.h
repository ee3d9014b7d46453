#pragma once
// The drawing control of the main window: shows the last flipped frame at the largest size
// that fits the widget, keeping its shape, centred on black. Only what a flip changed is
// scaled and painted again.
#include <QImage>
#include <QRegion>
#include <QWidget>

#include "platform/qt/FrameScaler.h"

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
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Rescale();
  QRegion OnWidget(const QRegion& changed);

  const QImage* frame_ = &kept_;  // the surface's front buffer, or kept_
  QImage kept_;
  QImage scaled_;  // the frame at its shown size; null when shown pixel for pixel
  TFrameScaler scaler_;
};

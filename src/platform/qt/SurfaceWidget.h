#pragma once
// The drawing control of the main window: shows the last flipped frame at the largest size
// that fits the widget, keeping its shape, centred on black. Only what a flip changed is
// scaled and painted again, a strip at a time, with no scaled copy of the whole frame. On an
// X server with shared memory a running game's changes go straight from the frame (or, in full
// screen, from its scaled copy) to the window, past the toolkit's window buffer; the toolkit
// paints the rest (exposures, resizes, a first frame, what lies under the widgets above).
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <memory>

#include "platform/qt/FrameScaler.h"
#include "platform/qt/SharedScreen.h"

class QPainter;

class TSurfaceWidget : public QWidget {
  Q_OBJECT

 public:
  explicit TSurfaceWidget(QWidget* parent = nullptr);
  ~TSurfaceWidget() override;

  // A black RGB32 frame buffer of `size` that the widget shows from with no copy where it can.
  QImage NewFrameBuffer(const QSize& size);

  // Shows a finished frame that stays unchanged until the next call; `changed` (frame
  // pixels) is where it differs from the frame before.
  void ShowFrame(const QImage& frame, const QRegion& changed);
  // Waits until the screen has read the last frame's straight puts: only then may its buffer
  // be drawn on again. At once where nothing was put.
  void WaitUntilShown();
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
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TSharedScreen* Shared();
  bool PutStraight(const QRegion& onWidget);
  void WatchExposures();
  QRegion Covered() const;
  QRegion OnWidget(const QRegion& changed);
  void PaintScaled(QPainter& painter, const QRect& shown, const QRect& r);

  const QImage* frame_ = &kept_;  // the surface's front buffer, or kept_
  QImage kept_;
  QImage strip_;  // a strip of the frame at its shown size, being painted
  TFrameScaler scaler_;
  std::unique_ptr<TSharedScreen> shared_;  // null where the toolkit's path is the only one
  bool sharedOpened_ = false;
  QImage scaled_;              // the frame at its shown size, shared (full screen)
  bool toolkitPainted_ = false;  // the toolkit painted the widget since the last straight puts
  QPointer<QWindow> watched_;  // the window whose exposures repaint the widget
};

#pragma once
// The drawing control of the main window: shows the last flipped frame stretched over
// the widget.
#include <QImage>
#include <QWidget>

class TSurfaceWidget : public QWidget {
  Q_OBJECT

 public:
  explicit TSurfaceWidget(QWidget* parent = nullptr);

  // Takes a finished frame and schedules its showing.
  void ShowFrame(const QImage& frame);
  // The frame being shown; null before the first flip.
  const QImage& CurrentFrame() const { return frame_; }
  // Hides the mouse pointer over the drawing (full screen) or shows it again.
  void SetCursorHidden(bool hidden);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage frame_;
};

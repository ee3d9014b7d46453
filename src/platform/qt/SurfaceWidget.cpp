#include "platform/qt/SurfaceWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <utility>

TSurfaceWidget::TSurfaceWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

TSurfaceWidget::~TSurfaceWidget() {
  if (watched_) watched_->removeEventFilter(this);
}

// Opened on first use: the application's X connection is there by then.
TSharedScreen* TSurfaceWidget::Shared() {
  if (!sharedOpened_) shared_ = TSharedScreen::Open();
  sharedOpened_ = true;
  return shared_.get();
}

QImage TSurfaceWidget::NewFrameBuffer(const QSize& size) {
  return Shared() ? shared_->NewImage(size) : BlackImage(size);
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
    update();
    return;
  }
  const QRegion onWidget = OnWidget(changed);
  const QRegion covered = onWidget & Covered();
  if (!PutStraight(onWidget - covered)) {
    repaint(onWidget);
  } else if (!covered.isEmpty()) {
    repaint(covered);
    toolkitPainted_ = false;  // only under the widgets above, where nothing is put straight
  }
}

void TSurfaceWidget::WaitUntilShown() {
  if (shared_) shared_->WaitUntilRead();
}

// Puts the widget pixels `onWidget` straight from shared memory onto the window; false,
// putting nothing, where that cannot be done. The window buffer behind them is then out of
// date, so the next exposure of the window has them painted there again.
bool TSurfaceWidget::PutStraight(const QRegion& onWidget) {
  QWindow* window = this->window()->windowHandle();
  if (!Shared() || !isVisible() || !window || !window->isExposed() || devicePixelRatio() != 1)
    return false;
  const QRect shown = FrameRect();
  const bool scaled = shown.size() != frame_->size();
  if (!scaled)
    scaled_ = QImage();
  else if (scaled_.size() != shown.size())
    scaled_ = shared_->NewImage(shown.size());
  else
    shared_->WaitUntilRead();  // the shown copy's cells are scaled into again
  const QImage& from = scaled ? scaled_ : *frame_;
  if (std::exchange(toolkitPainted_, false)) shared_->AfterToolkit();
  const uintptr_t id = window->winId();
  const QPoint at = mapTo(this->window(), QPoint());
  bool first = true;
  for (const QRect& r : onWidget) {
    const QRect area = r.translated(-shown.topLeft());
    if (scaled) {  // the area is scaled into its place in the shown copy
      QImage place(scaled_.bits() + area.y() * scaled_.bytesPerLine() + area.x() * 4, area.width(),
                   area.height(), scaled_.bytesPerLine(), QImage::Format_RGB32);
      scaler_.Scale(*frame_, shown.size(), area, place);
    }
    // Whether a picture and window can be put does not change from one area to the next.
    if (!shared_->Put(from, area, id, at + r.topLeft()) && first) return false;
    first = false;
  }
  shared_->Flush();
  WatchExposures();
  return true;
}

// The server keeps no copy of a covered window (Xvfb, most servers without a compositor): an
// exposed part is put back from the window buffer, which must hold the frame again.
void TSurfaceWidget::WatchExposures() {
  QWindow* window = this->window()->windowHandle();
  if (watched_ == window) return;
  if (watched_) watched_->removeEventFilter(this);
  watched_ = window;
  watched_->installEventFilter(this);
}

bool TSurfaceWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watched_ && event->type() == QEvent::Expose) update();
  return false;
}

// The widget pixels under visible sibling widgets stacked above this one.
QRegion TSurfaceWidget::Covered() const {
  QRegion covered;
  if (!parentWidget()) return covered;
  const QObjectList& siblings = parentWidget()->children();
  for (auto i = siblings.indexOf(const_cast<TSurfaceWidget*>(this)) + 1; i < siblings.size(); ++i)
    if (auto* w = qobject_cast<QWidget*>(siblings[i]); w && w->isVisible() && !w->isWindow())
      covered += w->geometry().translated(-pos()) & rect();
  return covered;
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
  toolkitPainted_ = true;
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

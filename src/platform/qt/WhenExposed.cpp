#include "platform/qt/WhenExposed.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace {
// Watches the window's first exposure, runs the job once and then goes.
class TExposeWatch : public QObject {
 public:
  TExposeWatch(QWidget& window, std::function<void()> job, int latestMs)
      : QObject(&window), job_(std::move(job)) {
    if (QWindow* handle = window.windowHandle()) handle->installEventFilter(this);
    QTimer::singleShot(latestMs, this, [this] { Run(); });
  }

 protected:
  // The window paints itself first; the job comes in the next turn.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
      QTimer::singleShot(0, this, [this] { Run(); });
    return false;
  }

 private:
  // Once only, even when the job itself turns the event loop (an error box).
  void Run() {
    if (!job_) return;
    std::function<void()> job = std::move(job_);
    job_ = nullptr;
    job();
    deleteLater();
  }

  std::function<void()> job_;
};
}  // namespace

void RunWhenExposed(QWidget& window, std::function<void()> job, int latestMs) {
  new TExposeWatch(window, std::move(job), latestMs);
}

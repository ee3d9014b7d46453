#include "platform/qt/QtFrameTimer.h"

#include <QGuiApplication>

TQtFrameTimer::TQtFrameTimer(std::function<void()> tick, QObject* parent)
    : QObject(parent), tick_(std::move(tick)) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(33);
  clock_.start();
  connect(&timer_, &QTimer::timeout, this, &TQtFrameTimer::Fire);
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState s) { SetApplicationActive(s == Qt::ApplicationActive); });
  active_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void TQtFrameTimer::SetEnabled(bool on) {
  enabled_ = on;
  Update();
}

void TQtFrameTimer::SetInterval(int ms) { timer_.setInterval(ms); }

void TQtFrameTimer::SetApplicationActive(bool active) {
  active_ = active;
  Update();
}

// Starts or stops the events to match "enabled and active"; a pause is not counted.
void TQtFrameTimer::Update() {
  bool run = enabled_ && active_;
  if (run == timer_.isActive()) return;
  if (run) {
    meter_.Restart(clock_.elapsed());
    timer_.start();
  } else {
    timer_.stop();
  }
  if (OnRunning) OnRunning(run);
}

// One frame: counted for the rate, then the tick.
void TQtFrameTimer::Fire() {
  meter_.Count(clock_.elapsed());
  if (tick_) tick_();
}

#pragma once
// The frame timer on a precise QTimer: runs while enabled and the application is active.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

#include "platform/FrameTimer.h"
#include "platform/qt/RateMeter.h"

class TQtFrameTimer : public QObject, public IFrameTimer {
  Q_OBJECT

 public:
  // `tick` runs once per timer event.
  explicit TQtFrameTimer(std::function<void()> tick, QObject* parent = nullptr);

  void SetEnabled(bool on) override;
  bool Enabled() const override { return enabled_; }
  void SetInterval(int ms) override;
  int Interval() const override { return timer_.interval(); }
  int MeasuredFps() const override { return meter_.Rate(); }

  // Whether timer events are coming now.
  bool Running() const { return timer_.isActive(); }
  // Told each time timer events start or stop coming.
  std::function<void(bool running)> OnRunning;
  // The application became the active one or stopped being it.
  void SetApplicationActive(bool active);

 private:
  void Update();
  void Fire();

  std::function<void()> tick_;
  QTimer timer_;
  QElapsedTimer clock_;
  TRateMeter meter_;
  bool enabled_ = false;
  bool active_ = false;
};

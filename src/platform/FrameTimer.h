#pragma once

// The frame timer: fires the frame tick every Interval ms while enabled and the
// application is active.
class IFrameTimer {
 public:
  virtual ~IFrameTimer() = default;
  virtual void SetEnabled(bool on) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetInterval(int ms) = 0;
  virtual int Interval() const = 0;
  // Ticks counted over about the last second, rounded.
  virtual int MeasuredFps() const = 0;
};

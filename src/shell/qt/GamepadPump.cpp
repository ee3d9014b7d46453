#include "shell/qt/GamepadPump.h"

TGamepadPump::TGamepadPump(std::unique_ptr<IPadSource> source, TKeyboard& keyboard,
                           std::function<void()> changed, QObject* parent)
    : QObject(parent), source_(std::move(source)), pads_(keyboard), changed_(std::move(changed)) {
  connect(&idle_, &QTimer::timeout, this, &TGamepadPump::Poll);
  idle_.start(IdlePollMs);
}

TGamepadPump::~TGamepadPump() = default;

// Each call puts the idle clock back, so it never fires while frames come faster than it.
void TGamepadPump::Poll() {
  idle_.start(IdlePollMs);
  if (!pads_.AnyConnected() && searched_.isValid() && searched_.elapsed() < SearchEveryMs) return;
  searched_.start();
  if (pads_.Poll(*source_) && changed_) changed_();
}

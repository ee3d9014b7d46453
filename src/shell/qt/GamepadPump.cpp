/*
 * Polls the pads from the frame timer or its own idle timer, and reports slot changes through a
 * callback.
 */
#include "shell/qt/GamepadPump.h"

TGamepadPump::TGamepadPump(std::unique_ptr<IPadSource> source, TKeyboard& keyboard,
                           std::function<void()> changed, QObject* parent)
    : QObject(parent), source_(std::move(source)), pads_(keyboard), changed_(std::move(changed)) {
  connect(&idle_, &QTimer::timeout, this, &TGamepadPump::Poll);
  idle_.start(IdlePollMs);
}

TGamepadPump::~TGamepadPump() = default;

void TGamepadPump::SetFramesRunning(bool running) {
  if (running)
    idle_.stop();
  else if (!idle_.isActive())
    idle_.start(IdlePollMs);
}

void TGamepadPump::Poll() {
  // The clock is invalid until the first search, so the first call always looks; a connected pad
  // skips the wait.
  if (!pads_.AnyConnected() && searched_.isValid() && searched_.elapsed() < SearchEveryMs) return;
  searched_.start();
  if (pads_.Poll(*source_) && changed_) changed_();
}

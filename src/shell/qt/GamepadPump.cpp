#include "shell/qt/GamepadPump.h"

namespace {
// Between frames a pad needs no finer clock than a frame at 60 per second.
constexpr int IdlePollMs = 16;
}  // namespace

TGamepadPump::TGamepadPump(std::unique_ptr<IPadSource> source, TKeyboard& keyboard,
                           std::function<void()> changed, QObject* parent)
    : QObject(parent), source_(std::move(source)), pads_(keyboard), changed_(std::move(changed)) {
  connect(&idle_, &QTimer::timeout, this, &TGamepadPump::Poll);
  idle_.start(IdlePollMs);
}

TGamepadPump::~TGamepadPump() = default;

void TGamepadPump::Poll() {
  if (pads_.Poll(*source_) && changed_) changed_();
}

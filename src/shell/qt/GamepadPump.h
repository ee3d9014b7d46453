#pragma once
// Reads the gamepads on the main thread: before every frame, and on a slower clock while no
// frames run (score screen, menus, no round yet), so a pad can take a slot at any time. With
// no pad connected, only a new pad can come, so the devices are looked at less often. The
// clock is stopped while frames run, rather than set back at every frame.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "shell/Gamepads.h"

class TGamepadPump : public QObject {
  Q_OBJECT

 public:
  // Pads read from `source` drive slots through `keyboard`; `changed` runs when a pad took or
  // left a slot.
  TGamepadPump(std::unique_ptr<IPadSource> source, TKeyboard& keyboard,
               std::function<void()> changed, QObject* parent = nullptr);
  ~TGamepadPump() override;

  // Takes what the pads did since the last call.
  void Poll();
  // Whether frames run, each calling Poll; while none do, the pump's own clock calls it.
  void SetFramesRunning(bool running);

  static constexpr int IdlePollMs = 50;      // between frames
  static constexpr int SearchEveryMs = 250;  // while no pad is connected

 private:
  std::unique_ptr<IPadSource> source_;
  TGamepads pads_;
  std::function<void()> changed_;
  QTimer idle_;
  QElapsedTimer searched_;  // since the devices were last looked at
};

#pragma once
// Reads the gamepads on the main thread: before every frame, and on a short timer between
// frames (score screen, menus, no round yet), so a pad can take a slot at any time.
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

 private:
  std::unique_ptr<IPadSource> source_;
  TGamepads pads_;
  std::function<void()> changed_;
  QTimer idle_;
};

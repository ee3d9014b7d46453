#pragma once
// Feeds the game's keyboard state from the key events of the objects it watches.
#include <QObject>

#include "platform/Keyboard.h"

class TKeyboardFeeder : public QObject {
  Q_OBJECT

 public:
  explicit TKeyboardFeeder(TKeyboard& keyboard, QObject* parent = nullptr)
      : QObject(parent), keyboard_(keyboard) {}

 protected:
  // Presses and releases keys (auto-repeat ignored), releases every key when focus or
  // activation is lost; never consumes the event.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TKeyboard& keyboard_;
};

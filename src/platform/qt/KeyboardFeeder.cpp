/*
 * Turns key events of watched objects into presses and releases of virtual-key codes, then passes
 * them on.
 */
#include "platform/qt/KeyboardFeeder.h"

#include <QKeyEvent>

#include "platform/qt/KeyMap.h"

bool TKeyboardFeeder::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      uint8_t vk = VirtualKeyOf(*key);
      if (vk == 0 || key->isAutoRepeat()) break;
      if (event->type() == QEvent::KeyPress)
        keyboard_.Press(vk);
      else
        keyboard_.Release(vk);
      break;
    }
    // Releases made while the focus is elsewhere do not arrive here, so held keys would stay down.
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
    case QEvent::ApplicationDeactivate:
      keyboard_.ReleaseAll();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

// The window's own keys.
#include <string>

#include "platform/Platform.h"
#include "shell/shell.h"

void WindowKeyDown(uint8_t vk, bool alt) {
  if (vk == '0') ShowFps = !ShowFps;
  if (alt && vk == VK_RETURN) {
    // The surface is released across the switch, and its hooks stop and restart the frame timer.
    Platform.Surface->Finalize();
    Platform.Window->SetFullScreen(!Platform.Window->FullScreen());
    Platform.Surface->Initialize();
  }
}

void WindowKeyPress(uint8_t ch) {
  StatusText = "Status:" + std::to_string(ch);
  if (Waiting && ch == VK_RETURN) {
    NewRound();
    // Cleared after NewRound, which leaves its round on the score screen.
    Waiting = false;
    Platform.Timer->SetEnabled(true);
  }
}

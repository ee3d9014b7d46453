// The window's own keys.
#include <string>

#include "platform/Platform.h"
#include "shell/Main.h"

void FormKeyDown(uint8_t vk, bool alt) {
  if (vk == '0') ShowFps = !ShowFps;
  if (alt && vk == VK_RETURN) {
    Platform.Surface->Finalize();
    Platform.Window->SetFullScreen(!Platform.Window->FullScreen());
    Platform.Surface->Initialize();
  }
}

void FormKeyPress(uint8_t ch) {
  StatusText = "Status:" + std::to_string(ch);
  if (Waiting && ch == 13) {
    NewRound();
    Waiting = false;
    Platform.Timer->SetEnabled(true);
  }
}

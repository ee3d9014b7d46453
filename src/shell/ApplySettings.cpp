// Bringing the game in line with a settings record that was just loaded.
#include "platform/Platform.h"
#include "settings/settings.h"
#include "shell/shell.h"

namespace {
// The Sound item follows the record; a device that will not open leaves it off, silently.
void ApplySound() {
  SoundOn = Settings.SoundOn != 0;
  if (SoundOn && !Platform.Sound->Initialized() && !Platform.Sound->Initialize()) SoundOn = false;
}

// The saved frame rate runs its menu command, as if the player had chosen it.
bool ApplyFrameRate() {
  if (ChooseFrameRate(Settings.DefaultFps)) return true;
  Platform.Window->ShowMessage("Err:fps not 15,30,60!");
  return false;
}
}  // namespace

// Sound first, then the frame rate, whose command also picks the network send interval.
bool ApplyLoadedSettings() {
  ApplySound();
  return ApplyFrameRate();
}

// Loading the settings file and bringing the main window in line with it.
#include "platform/Platform.h"
#include "settings/Unit1.h"
#include "shell/Main.h"

void LoadSettings() { ReadSettingsFile(SettingsFileName, Settings); }

namespace {
// The Sound item follows the record; a device that will not open leaves it off, silently.
void ApplySound() {
  Menu.Sound1 = Settings.SoundOn != 0;
  if (Menu.Sound1 && !Platform.Sound->Initialized() && !Platform.Sound->Initialize())
    Menu.Sound1 = false;
}

// The saved frame rate runs its menu command, as if the player had chosen it.
bool ApplyFrameRate() {
  switch (Settings.DefaultFps) {
    case 15:
      CurrentFps = 15;
      N15Framespersecond1Click();
      return true;
    case 30:
      CurrentFps = 30;
      N30Framespersecond1Click();
      return true;
    case 60:
      CurrentFps = 60;
      N60Framespersecond1Click();
      return true;
    default:
      Platform.Window->ShowMessage("Err:fps not 15,30,60!");
      return false;
  }
}
}  // namespace

// Sound first, then the frame rate, whose command also picks the network send interval.
bool ApplyLoadedSettings() {
  ApplySound();
  return ApplyFrameRate();
}

// Loading the settings file.
#include "settings/Unit1.h"

void LoadSettings() { ReadSettingsFile(SettingsFileName, Settings); }

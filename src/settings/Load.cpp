// Loading the settings file.
#include "settings/settings.h"

void LoadSettings() { ReadSettingsFile(SettingsFileName, Settings); }

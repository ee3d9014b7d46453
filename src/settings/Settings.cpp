#include "settings/Unit1.h"

#include <cstring>

TGameSettings Settings;

void ResetSettings() { std::memset(&Settings, 0, sizeof Settings); }

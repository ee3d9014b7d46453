// The one settings record and the dialog's pending key change.
#include "settings/settings.h"

#include <cstring>

TGameSettings Settings;
int32_t PendingKeyRow = 0;
int32_t PendingKeyPlayer = 0;

// Tests and the simulator start from the state of a program that has read no file.
void ResetSettings() {
  std::memset(&Settings, 0, sizeof Settings);
  PendingKeyRow = 0;
  PendingKeyPlayer = 0;
}

// The send interval of the network roles.
#include "settings/settings.h"
#include "shell/shell.h"

namespace {
// Index 0, 1, 2 of a NetTimings group for 60, 30, 15 frames per second; -1 otherwise.
int RateIndex(int16_t fps) { return fps == 60 ? 0 : fps == 30 ? 1 : fps == 15 ? 2 : -1; }
}  // namespace

void ApplyNetSpeed() {
  int rate = RateIndex(CurrentFps);
  if (rate < 0) return;
  if (IsServer()) NetCadence = Settings.NetTimings[rate];
  if (IsClient()) NetCadence = Settings.NetTimings[3 + rate];
}

#pragma once
// Our own extras file beside fulm.ini (which stays exactly as it is), an INI file with one
// group per feature:
//
//   [Network]
//   TickInBackground=false
//   [Replays]
//   Record=true
//   KeepFiles=100
//   KeepMegabytes=200
//   [Rounds]
//   SuddenDeath=false
//   SuddenDeathAfterSeconds=120
//   SuddenDeathEveryFrames=12
#include <QString>

#include "settings/Extras.h"

inline constexpr const char* ExtrasFileName = "extras.ini";

// The file's settings; a missing file gives the defaults, and so does each value that is
// missing or out of its range.
TExtras ReadExtrasFile(const QString& path);
// Writes the settings whole; false when the file could not be written.
bool WriteExtrasFile(const QString& path, const TExtras& extras);

#pragma once
// Our own small file beside fulm.ini: the master volume of the sounds. An INI file:
//
//   [Sound]
//   Volume=80   ; per cent: 0 is silent, 100 plays the sounds as they were made
#include <QString>

inline constexpr const char* SoundFileName = "sound.ini";

// The master volume as a share, 0 to 1; a missing or broken file, or a value that is not a
// number, gives 1, and a number past either end is held at that end.
float ReadSoundVolume(const QString& path);

/*
 * Turns a stored percentage into a volume factor, with full volume as the fallback.
 */
#include "settings/qt/SoundFile.h"

#include <QFileInfo>
#include <QSettings>
#include <algorithm>

float ReadSoundVolume(const QString& path) {
  if (!QFileInfo::exists(path)) return 1;
  QSettings file(path, QSettings::IniFormat);
  if (file.status() != QSettings::NoError) return 1;
  bool number = false;
  // A missing key reads as empty text, which toInt rejects just as it does "80.5", so number stays
  // false.
  const int percent = file.value("Sound/Volume").toString().trimmed().toInt(&number);
  return number ? std::clamp(percent, 0, 100) / 100.f : 1.f;
}

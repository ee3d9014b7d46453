/*
 * Reads and writes the computer players' settings as an INI group, with levels stored as words.
 * LevelName and LevelNamed translate both ways, so reader and writer share one table of names.
 */
#include "settings/qt/ComputerFile.h"

#include <QFileInfo>
#include <QSettings>

#include "core/Sizes.h"

namespace {
// Indexed by level, so the order must follow the Bot constants.
constexpr const char* LevelNames[4] = {"off", "easy", "normal", "hard"};
}  // namespace

QString LevelName(uint8_t level) { return LevelNames[level <= BotHard ? level : uint8_t{BotOff}]; }

uint8_t LevelNamed(const QString& name) {
  // The search starts at BotEasy: "off", an empty text and an unknown word all fall through to
  // BotOff.
  for (uint8_t level = BotEasy; level <= BotHard; ++level)
    if (name.trimmed().compare(LevelNames[level], Qt::CaseInsensitive) == 0) return level;
  return BotOff;
}

TBotSettings ReadComputerFile(const QString& path) {
  TBotSettings s;
  if (!QFileInfo::exists(path)) return s;
  QSettings file(path, QSettings::IniFormat);
  if (file.status() != QSettings::NoError) return s;
  file.beginGroup("Computer");
  for (int p = 0; p < PlayerSlots; ++p)
    s.Level[p] = LevelNamed(file.value(QString("Player%1").arg(p + 1)).toString());
  s.TakeOver = file.value("TakeOver", s.TakeOver).toBool();
  uint8_t level = LevelNamed(file.value("TakeOverLevel").toString());
  // A missing, unknown or "off" level keeps the default, so a take-over level of off does not
  // survive a write and a read.
  if (level != BotOff) s.TakeOverLevel = level;
  return s;
}

bool WriteComputerFile(const QString& path, const TBotSettings& s) {
  QSettings file(path, QSettings::IniFormat);
  file.clear();
  file.beginGroup("Computer");
  for (int p = 0; p < PlayerSlots; ++p)
    file.setValue(QString("Player%1").arg(p + 1), LevelName(s.Level[p]));
  file.setValue("TakeOver", s.TakeOver);
  file.setValue("TakeOverLevel", LevelName(s.TakeOverLevel));
  file.endGroup();
  // Forces the write now, so that the status below tells of its failure.
  file.sync();
  return file.status() == QSettings::NoError;
}

/*
 * Carries the extras between a TExtras and an INI file. Reading starts from the defaults and
 * replaces a field only with a value that passes its check, so one bad entry does not spoil the
 * others. Reader and writer name each key separately as Group/Key; the two spellings must agree,
 * or the field silently falls back to its default on the next read.
 */
#include "settings/qt/ExtrasFile.h"

#include <QFileInfo>
#include <QSettings>

#include "net/enet/SessionKey.h"
#include "net/router/InternetAddress.h"

namespace {
// A whole number of the file within [low, high]; the default otherwise.
int32_t NumberIn(const QSettings& file, const char* key, int32_t fallback, int32_t low,
                 int32_t high) {
  // A missing key or a text that is no number leaves ok false, so it takes the fallback too.
  bool ok = false;
  const int value = file.value(key).toInt(&ok);
  // A value out of range is not clamped: KeepFiles=0 lies below 1 and gives the default 100, not
  // 1.
  return ok && value >= low && value <= high ? value : fallback;
}

// [Internet]: a STUN server that is not a host or host:port is none.
void ReadInternetGroup(const QSettings& file, TExtras& e) {
  e.OpenPort = file.value("Internet/OpenPort", e.OpenPort).toBool();
  const std::string stun = file.value("Internet/StunServer").toString().trimmed().toStdString();
  std::string host;
  uint16_t port = 0;
  // An empty result from SplitHostAndPort means the text was accepted. Host and port serve only
  // this check; the setting keeps the whole text.
  if (!stun.empty() && SplitHostAndPort(stun, host, port).empty()) e.StunServer = stun;
}
}  // namespace

TExtras ReadExtrasFile(const QString& path) {
  TExtras e;
  if (!QFileInfo::exists(path)) return e;
  QSettings file(path, QSettings::IniFormat);
  // A file that cannot be parsed gives the defaults for every field, none of its values.
  if (file.status() != QSettings::NoError) return e;
  e.TickInBackground = file.value("Network/TickInBackground", e.TickInBackground).toBool();
  e.RecordReplays = file.value("Replays/Record", e.RecordReplays).toBool();
  e.KeepReplays = NumberIn(file, "Replays/KeepFiles", e.KeepReplays, 1, 100000);
  e.KeepReplayMegabytes =
      NumberIn(file, "Replays/KeepMegabytes", e.KeepReplayMegabytes, 1, 1000000);
  e.SuddenDeath = file.value("Rounds/SuddenDeath", e.SuddenDeath).toBool();
  e.SuddenDeathAfterSeconds =
      NumberIn(file, "Rounds/SuddenDeathAfterSeconds", e.SuddenDeathAfterSeconds,
               SuddenDeathSecondsMin, SuddenDeathSecondsMax);
  e.SuddenDeathEveryFrames =
      NumberIn(file, "Rounds/SuddenDeathEveryFrames", e.SuddenDeathEveryFrames,
               SuddenDeathFramesMin, SuddenDeathFramesMax);
  const std::string key = file.value("Host/SessionKey").toString().toStdString();
  // A text that is not a session key leaves the field empty, which means no password.
  if (IsSessionKey(key)) e.SessionKey = key;
  ReadInternetGroup(file, e);
  e.PlayoutBuffer = file.value("Playout/Buffer", e.PlayoutBuffer).toBool();
  return e;
}

bool WriteExtrasFile(const QString& path, const TExtras& e) {
  QSettings file(path, QSettings::IniFormat);
  // Drops whatever the file held before, so keys not written below do not linger.
  file.clear();
  file.setValue("Network/TickInBackground", e.TickInBackground);
  file.setValue("Replays/Record", e.RecordReplays);
  file.setValue("Replays/KeepFiles", e.KeepReplays);
  file.setValue("Replays/KeepMegabytes", e.KeepReplayMegabytes);
  file.setValue("Rounds/SuddenDeath", e.SuddenDeath);
  file.setValue("Rounds/SuddenDeathAfterSeconds", e.SuddenDeathAfterSeconds);
  file.setValue("Rounds/SuddenDeathEveryFrames", e.SuddenDeathEveryFrames);
  file.setValue("Host/SessionKey", QString::fromStdString(e.SessionKey));
  file.setValue("Internet/OpenPort", e.OpenPort);
  file.setValue("Internet/StunServer", QString::fromStdString(e.StunServer));
  file.setValue("Playout/Buffer", e.PlayoutBuffer);
  // QSettings may delay its writing; sync does it here, so the status covers the file itself and
  // not just the values set in memory.
  file.sync();
  return file.status() == QSettings::NoError;
}

// The server file: an INI with one group [Server], read through QSettings.
#include <QFileInfo>
#include <QSettings>

#include "server/ServerConfig.h"

std::string ReadServerFile(const std::string& path, TServerConfig& config) {
  const QString file = QString::fromStdString(path);
  if (!QFileInfo(file).isFile() || !QFileInfo(file).isReadable())
    return path + ": cannot read the server file";
  QSettings ini(file, QSettings::IniFormat);
  if (ini.status() == QSettings::FormatError) return path + ": not an INI file";
  for (const QString& group : ini.childGroups())
    if (group != "Server") return path + ": unknown group [" + group.toStdString() + "]";
  if (!ini.childKeys().isEmpty())
    return path + ": " + ini.childKeys().first().toStdString() + " is outside [Server]";
  TServerConfig read = config;  // nothing of a bad file is kept
  ini.beginGroup("Server");
  for (const QString& key : ini.childKeys()) {
    const QVariant value = ini.value(key);
    // A value with commas comes back as a list: the welcome line may hold them.
    const QString text = value.typeId() == QMetaType::QStringList
                             ? value.toStringList().join(", ")
                             : value.toString();
    if (std::string e = SetServerValue(key.toStdString(), text.trimmed().toStdString(), read);
        !e.empty())
      return path + ": [Server] " + e;
  }
  config = read;
  return "";
}

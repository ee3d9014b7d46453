// orbafulm-frames: plays a scripted match with the real pictures and writes chosen frames
// as PNG files, to look at the game as a player sees it.
#include <QDir>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "BotsOption.h"
#include "Match.h"
#include "bots/bots.h"
#include "platform/Platform.h"
#include "platform/qt/QtImageList.h"
#include "platform/qt/QtSurface.h"
#include "shell/Main.h"

namespace {
// Fails with a message and a status: 2 for a bad command line or file, 1 for a match that
// cannot be played.
int Fail(const std::string& message, int status = 2) {
  std::fprintf(stderr, "orbafulm-frames: %s\n", message.c_str());
  return status;
}

// Every "--bots VALUE" of the command line into levels per slot; an error text, empty when fine.
std::string ReadBots(const QStringList& args, uint8_t levels[4]) {
  for (int i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--bots")
      if (std::string e = ParseBotsOption(args[i + 1].toStdString(), levels); !e.empty()) return e;
  return "";
}

// Frame numbers of a comma-separated list.
std::set<long long> ParseShots(const QString& list) {
  std::set<long long> shots;
  for (const QString& part : list.split(',', Qt::SkipEmptyParts)) shots.insert(part.toLongLong());
  return shots;
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QStringList args = app.arguments();
  auto value = [&](const QString& key, const QString& fallback = QString()) {
    int i = args.indexOf(key);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
  };
  const QString settings = QDir().absoluteFilePath(value("--settings"));
  const QString input = value("--input");
  const QString out = QDir().absoluteFilePath(value("--out", "."));
  const QString pictures = value("--pictures", OF_ASSETS_DIR);
  const long long frames = value("--frames", "0").toLongLong();
  const std::set<long long> shots = ParseShots(value("--shots"));
  if (value("--settings").isEmpty() || shots.empty())
    return Fail(
        "usage: orbafulm-frames --settings FILE --seed N --frames N --shots A,B,... "
        "[--input FILE] [--pictures DIR] [--out DIR] [--bots MASK[:LEVEL]]...");
  uint8_t bots[4] = {};
  if (std::string e = ReadBots(args, bots); !e.empty()) return Fail(e);

  std::vector<TScriptLine> script;
  if (!input.isEmpty())
    if (std::string e = LoadScript(QDir().absoluteFilePath(input).toStdString(), script);
        !e.empty())
      return Fail(e);
  QDir().mkpath(out);

  TNullPlatform nulls;
  TQtImageList images;
  TQtSurface surface(images);
  nulls.Install();
  Platform.Surface = &surface;
  Platform.Images = &images;
  if (!QDir::setCurrent(pictures)) return Fail("no folder " + pictures.toStdString());
  try {
    FormCreate();
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  if (std::string e = PrepareMatch(settings.toStdString(), value("--seed", "1").toUInt());
      !e.empty())
    return Fail(e);
  std::copy(bots, bots + 4, BotSettings.Level);
  // A round set-up that cannot load its map picture ends the match: status 1.
  try {
    PlayMatch(script, frames, [&](int64_t frame) {
      if (!shots.count(frame)) return;
      QString name = QString("%1/frame-%2.png").arg(out).arg(frame, 5, 10, QChar('0'));
      if (!surface.BackBuffer().save(name))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
    });
  } catch (const std::exception& e) {
    return Fail(e.what(), 1);
  }
  return 0;
}

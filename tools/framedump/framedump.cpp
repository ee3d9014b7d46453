// orbafulm-frames: plays a scripted match with the real pictures and writes chosen frames
// as PNG files, to look at the game as a player sees it.
#include <QDir>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "WebpClip.h"
#include "bots/bots.h"
#include "match/BotsOption.h"
#include "match/Match.h"
#include "match/Playback.h"
#include "match/ReplayReader.h"
#include "match/ReplayShow.h"
#include "match/SuddenDeathOption.h"
#include "platform/Platform.h"
#include "platform/qt/QtImageList.h"
#include "platform/qt/QtSurface.h"
#include "shell/shell.h"

namespace {
// Fails with a message and a status: 2 for a bad command line or file, 1 for a match that
// cannot be played.
int Fail(const std::string& message, int status = 2) {
  std::fprintf(stderr, "orbafulm-frames: %s\n", message.c_str());
  return status;
}

// The frames of a replay file listed in `shots` (0 its first frame) as PNG files into `out`,
// drawn on `surface` as a watching player sees them; a file that cannot be read whole says so.
int DumpReplay(const QString& path, const std::set<long long>& shots, const QString& out,
               const TQtSurface& surface) {
  const TReplay replay = ReadReplayFile(path.toStdString());
  if (!replay.Problem.empty())
    std::fprintf(stderr, "orbafulm-frames: %s: %s\n", qPrintable(path), replay.Problem.c_str());
  if (replay.Frames.empty()) return 2;
  TReplayPlayback playback(replay);
  TFrameArena shown;
  for (long long shot : shots) {
    if (shot < 0 || static_cast<size_t>(shot) >= replay.Frames.size()) {
      std::fprintf(stderr, "frame %lld is past the replay's %zu frames\n", shot,
                   replay.Frames.size());
      continue;
    }
    ShowReplayFrame(replay, playback, static_cast<size_t>(shot), shown);
    QString name = QString("%1/frame-%2.png").arg(out).arg(shot, 5, 10, QChar('0'));
    if (!surface.BackBuffer().save(name))
      std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
  }
  return 0;
}

// Pictures a second of a clip: every other frame of a 60-frame match, half the file's size.
constexpr int ClipPicturesPerSecond = 30;

// Frames FROM..TO of a replay (0 its first frame) as one animated WebP picture `out`, at the
// replay's own pace; a stretch past the end is cut at the last frame.
int ClipReplay(const QString& path, const QString& stretch, const QString& out,
               const TQtSurface& surface) {
  const QStringList ends = stretch.split(':');
  bool fromOk = false, toOk = false;
  const long long from = ends.value(0).toLongLong(&fromOk), to = ends.value(1).toLongLong(&toOk);
  if (ends.size() != 2 || !fromOk || !toOk || from < 0 || to < from)
    return Fail("--clip needs FROM:TO, two frame numbers with FROM <= TO");
  const TReplay replay = ReadReplayFile(path.toStdString());
  if (!replay.Problem.empty())
    std::fprintf(stderr, "orbafulm-frames: %s: %s\n", qPrintable(path), replay.Problem.c_str());
  if (replay.Frames.empty() || static_cast<size_t>(from) >= replay.Frames.size())
    return Fail("the replay has no frame " + std::to_string(from));
  const size_t last = std::min(static_cast<size_t>(to), replay.Frames.size() - 1);
  TReplayPlayback playback(replay);
  TFrameArena shown;
  ShowReplayFrame(replay, playback, static_cast<size_t>(from), shown);
  const QImage& first = surface.BackBuffer();
  const int rate = std::max<int>(1, replay.Header.FrameRate);
  const size_t step = static_cast<size_t>(std::max(1, rate / ClipPicturesPerSecond));
  TWebpClip clip(first.width(), first.height(), 1000.0 * static_cast<double>(step) / rate);
  for (size_t frame = static_cast<size_t>(from); frame <= last; frame += step) {
    ShowReplayFrame(replay, playback, frame, shown);
    if (!clip.Add(surface.BackBuffer())) return Fail(clip.Error(), 1);
  }
  if (!clip.Save(out.toStdString())) return Fail(clip.Error(), 1);
  return 0;
}

// Every "--bots VALUE" of the command line into levels per slot; an error text, empty when fine.
std::string ReadBots(const QStringList& args, uint8_t levels[PlayerSlots]) {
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

// --sudden-death S[:K], as the simulator takes it; an error text, empty when fine or absent.
std::string SuddenDeathArgument(const QStringList& args, TSuddenDeathOption& option) {
  const int i = args.indexOf("--sudden-death");
  if (i < 0) return "";
  if (i + 1 >= args.size()) return "--sudden-death needs a value";
  return ParseSuddenDeathOption(args[i + 1].toStdString(), option);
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
  const QString replay =
      value("--replay").isEmpty() ? QString() : QDir().absoluteFilePath(value("--replay"));
  const QString clip = value("--clip");
  if ((value("--settings").isEmpty() && replay.isEmpty()) || (shots.empty() && clip.isEmpty()) ||
      (!clip.isEmpty() && replay.isEmpty()))
    return Fail(
        "usage: orbafulm-frames --settings FILE --seed N --frames N --shots A,B,... "
        "[--input FILE] [--pictures DIR] [--out DIR] [--sudden-death S[:K]]\n"
        "       [--bots MASK[:LEVEL]]...\n"
        "       orbafulm-frames --replay FILE --shots A,B,... [--pictures DIR] [--out DIR]\n"
        "       orbafulm-frames --replay FILE --clip FROM:TO [--pictures DIR] --out FILE.webp");
  uint8_t bots[PlayerSlots] = {};
  if (std::string e = ReadBots(args, bots); !e.empty()) return Fail(e);
  TSuddenDeathOption suddenDeath;
  if (std::string e = SuddenDeathArgument(args, suddenDeath); !e.empty()) return Fail(e);

  std::vector<TScriptLine> script;
  if (!input.isEmpty())
    if (std::string e = LoadScript(QDir().absoluteFilePath(input).toStdString(), script);
        !e.empty())
      return Fail(e);
  if (clip.isEmpty()) QDir().mkpath(out);  // a clip is one file, written whole

  TNullPlatform nulls;
  TQtImageList images;
  TQtSurface surface(images);
  nulls.Install();
  Platform.Surface = &surface;
  Platform.Images = &images;
  if (!QDir::setCurrent(pictures)) return Fail("no folder " + pictures.toStdString());
  try {
    StartUpGame();
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  if (!clip.isEmpty()) return ClipReplay(replay, clip, out, surface);
  if (!replay.isEmpty()) return DumpReplay(replay, shots, out, surface);
  if (std::string e = PrepareMatch(settings.toStdString(), value("--seed", "1").toUInt());
      !e.empty())
    return Fail(e);
  ApplySuddenDeathOption(suddenDeath);
  std::copy(bots, bots + PlayerSlots, BotSettings.Level);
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

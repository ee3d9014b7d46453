/*
 * Drives a replay from its own timer while the window's tick is swapped for an empty one. Each
 * timer event runs Tick, which asks the playback for the frames due and draws them through Show;
 * keys arrive through an event filter on the window and act on the same playback. The constructor
 * saves the game's arena and Stop gives it back, so one watcher has to stop before the next is
 * built.
 */
#include "shell/qt/ReplayWatcher.h"

#include <QAction>
#include <QFileDialog>
#include <QKeyEvent>
#include <cstdio>

#include "arena/arena.h"
#include "core/Sizes.h"
#include "match/ReplayFolder.h"
#include "match/ReplayShow.h"
#include "net/net.h"
#include "platform/Platform.h"
#include "shell/qt/MainForm.h"
#include "shell/shell.h"

namespace {
// The commands that would start the game's own frames under the replay wait until it stops.
void EnableGameCommands(TMainForm& window, bool on) {
  for (const char* name : {"Start1", "IsServer1", "IsClient1", "Connect1"})
    if (QAction* item = window.Item(name)) item->setEnabled(on);
}
}  // namespace

TReplayWatcher::TReplayWatcher(TReplay replay, TMainForm& window, bool quitAtEnd)
    : QObject(&window),
      replay_(std::move(replay)),
      window_(window),
      quitAtEnd_(quitAtEnd),
      gameWidth_(Arena.Width),
      gameHeight_(Arena.Height),
      gameSized_(SurfaceSized) {
  window_.SetTick([] {});  // the match in the window waits while the replay plays
  EnableGameCommands(window_, false);
  window_.installEventFilter(this);
  timer_.setTimerType(Qt::PreciseTimer);
  // Whole milliseconds: a rate of 60 gives 16 and 30 gives 33; a rate of 0 counts as 1 and gives
  // 1000 instead of dividing by zero.
  timer_.setInterval(1000 / std::max<int>(replay_.Header.FrameRate, 1));
  connect(&timer_, &QTimer::timeout, this, [this] { window_.Guard([this] { Tick(); }); });
  timer_.start();
  ShowStatus();
}

void TReplayWatcher::Tick() {
  Show(playback_.Tick());
  if (!playback_.AtEnd()) return;
  timer_.stop();
  // Without quitAtEnd the watcher stays after the last frame and keeps taking the keys until Stop.
  if (!quitAtEnd_ || stopped_) return;
  std::printf("replay: %zu frames shown\n", playback_.Shown());
  std::fflush(stdout);
  window_.Close();
}

void TReplayWatcher::Stop() {
  // A stopped watcher remains a child of the window until deleteLater takes effect, so WatchReplay
  // can find it and call Stop again.
  if (stopped_) return;
  stopped_ = true;
  timer_.stop();
  window_.removeEventFilter(this);
  Arena.Width = gameWidth_;
  Arena.Height = gameHeight_;
  if (gameSized_) {  // the surface's start lets the game's frames run on, as after Alt+Enter
    Platform.Window->SizeToArena(gameWidth_, gameHeight_);
    Platform.Surface->SetSurfaceSize(gameWidth_ * CellPixels, gameHeight_ * CellPixels);
    Platform.Surface->Initialize();
  } else {
    Platform.Timer->SetEnabled(false);  // no match yet: the last frame shows until Game, Start
  }
  window_.SetTick(FrameTick);
  EnableGameCommands(window_, true);
  StatusText = "Replay stopped.";
  window_.Guard([] {});
  // Deferred because Esc gets here from this object's own eventFilter, which is still running.
  deleteLater();
}

// Each frame over the arena of its round, through the client's replay of a frame message.
void TReplayWatcher::Show(const std::vector<size_t>& frames) {
  for (size_t frame : frames) ShowReplayFrame(replay_, playback_, frame, shown_);
  ShowStatus();
}

void TReplayWatcher::ShowStatus() {
  StatusText = playback_.StatusLine();
  window_.Guard([] {});
}

bool TReplayWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease) return true;  // no key reaches the game
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Space:
      playback_.TogglePause();
      break;
    case Qt::Key_Period:
      Show(playback_.Step());
      break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      playback_.Faster();
      break;
    case Qt::Key_Minus:
      playback_.Slower();
      break;
    case Qt::Key_PageDown:
      Show(playback_.NextRound());
      break;
    case Qt::Key_PageUp:
      Show(playback_.PreviousRound());
      break;
    case Qt::Key_Escape:
      Stop();
      return true;
    // Other keys are swallowed too, leaving the timer and the status line alone.
    default:
      return true;
  }
  if (!playback_.AtEnd() && !timer_.isActive()) timer_.start();  // a jump back plays on
  ShowStatus();
  return true;
}

void WatchReplay(const std::string& path, TMainForm& window, bool quitAtEnd) {
  if (IsServer() || IsClient()) {
    window.ShowMessage("Leave the network game (Net Options) to watch a replay.");
    return;
  }
  // Has to come before the new watcher is built: its constructor saves the arena size, which must
  // be the game's and not that of a replay still playing.
  for (TReplayWatcher* watching : window.findChildren<TReplayWatcher*>()) watching->Stop();
  TReplay replay = ReadReplayFile(path);
  if (!replay.Problem.empty()) {
    const std::string text = path + ": " + replay.Problem;
    if (quitAtEnd)
      std::fprintf(stderr, "orbafulm: %s\n", text.c_str());
    else
      window.ShowMessage(text);
  }
  // A file with a problem still plays the frames that were read. With quitAtEnd a watcher starts
  // even without frames, as its Tick is what closes the window. The window owns it as its parent.
  if (!replay.Frames.empty() || quitAtEnd) new TReplayWatcher(std::move(replay), window, quitAtEnd);
}

void AskAndWatchReplay(TMainForm& window) {
  const QString path =
      QFileDialog::getOpenFileName(&window, "Watch a replay", ReplayFolder,
                                   QString("Replays (*%1);;All files (*)").arg(ReplayExtension));
  if (!path.isEmpty()) WatchReplay(path.toStdString(), window, false);
}

#include "shell/qt/InputPlayer.h"

#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

#include "shell/qt/MainForm.h"
#include "shell/shell.h"

TInputPlayer::TInputPlayer(std::vector<TScriptLine> script, TMainForm& window)
    : QObject(&window), script_(std::move(script)), window_(window) {
  window_.SetTick([this] { Tick(); });
  if (QGuiApplication::applicationState() == Qt::ApplicationActive) {
    Begin();
    return;
  }
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s == Qt::ApplicationActive && !begun_) Begin();
  });
}

// The match starts once the window is the active one, as the frame timer runs only then, and
// the window manager has framed the window that the first round moves.
void TInputPlayer::Begin() {
  begun_ = true;
  window_.Guard([this] { match_.Start(); });
}

TInputPlayer::~TInputPlayer() {
  const double seconds = clock_.isValid() ? clock_.nsecsElapsed() / 1e9 : 0;
  const int64_t ticks = match_.Ticks();
  std::printf("input: %lld ticks in %.3f s, %.2f frames per second\n",
              static_cast<long long>(ticks), seconds, seconds > 0 ? ticks / seconds : 0);
  std::fflush(stdout);
}

// A round that ended stops the frame timer until Enter, which comes as soon as the tick is over.
void TInputPlayer::Tick() {
  if (!clock_.isValid()) clock_.start();
  match_.Tick();
  if (Waiting)
    QTimer::singleShot(0, this, [this] { window_.Guard([this] { match_.EnterIfWaiting(); }); });
}

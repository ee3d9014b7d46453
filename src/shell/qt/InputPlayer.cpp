#include "shell/qt/InputPlayer.h"

#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

#include "Match.h"
#include "shell/Main.h"
#include "shell/qt/MainForm.h"

namespace {
// The Enter key of the window.
void PressEnter() { FormKeyPress(13); }
}  // namespace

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
  window_.Guard(Start1Click);
  window_.Guard(PressEnter);
}

TInputPlayer::~TInputPlayer() {
  const double seconds = clock_.isValid() ? clock_.nsecsElapsed() / 1e9 : 0;
  std::printf("input: %lld ticks in %.3f s, %.2f frames per second\n",
              static_cast<long long>(ticks_), seconds, seconds > 0 ? ticks_ / seconds : 0);
  std::fflush(stdout);
}

// A round that ended waits for Enter, which comes as soon as the tick is over.
void TInputPlayer::Tick() {
  if (!clock_.isValid()) clock_.start();
  ApplyScript(script_, next_, ticks_++);
  DXTimerTimer();
  if (Waiting) QTimer::singleShot(0, this, [this] { window_.Guard(PressEnter); });
}

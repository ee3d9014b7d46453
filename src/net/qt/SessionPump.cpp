#include "net/qt/SessionPump.h"

#include <QSocketNotifier>

#include "net/Session.h"

namespace {
// Resends and time-outs need no finer clock than this.
constexpr int PumpEveryMs = 5;
}  // namespace

TSessionPump::TSessionPump(ISession& session, QObject* parent)
    : QObject(parent), session_(session) {
  session_.OnSocketChanged = [this] { Watch(); };
  connect(&timer_, &QTimer::timeout, this, [this] { session_.Pump(); });
  Watch();
}

TSessionPump::~TSessionPump() { session_.OnSocketChanged = nullptr; }

// Follows the session's socket: a notifier on it while a session is open, none otherwise.
void TSessionPump::Watch() {
  if (notifier_) {
    notifier_->setEnabled(false);
    notifier_->deleteLater();
    notifier_ = nullptr;
  }
  int socket = session_.Socket();
  if (socket < 0) return timer_.stop();
  notifier_ = new QSocketNotifier(socket, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { session_.Pump(); });
  timer_.start(PumpEveryMs);
}

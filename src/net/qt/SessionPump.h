#pragma once
// Services a session from the Qt event loop on the main thread: at once when a datagram
// arrives, and every few milliseconds for resends, pings and time-outs.
#include <QObject>
#include <QTimer>

class QSocketNotifier;
class ISession;

class TSessionPump : public QObject {
  Q_OBJECT

 public:
  TSessionPump(ISession& session, QObject* parent = nullptr);
  ~TSessionPump() override;

 private:
  void Watch();

  ISession& session_;
  QSocketNotifier* notifier_ = nullptr;
  QTimer timer_;
};

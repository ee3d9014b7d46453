#pragma once
// SIGTERM, SIGINT and SIGHUP end the game the way closing its window does. The handler only
// writes the signal's number into a pipe; the event loop reads it and runs the stop there, so
// nothing unsafe runs inside the handler and a save in progress finishes first.
#include <QObject>
#include <functional>

class QSocketNotifier;

class TSignalStop : public QObject {
 public:
  // Catches the three signals from now on; `stop` runs in the event loop with the signal's number.
  explicit TSignalStop(std::function<void(int)> stop);
  // Gives the three signals back their default action.
  ~TSignalStop() override;

 private:
  void Drain();

  std::function<void(int)> stop_;
  QSocketNotifier* notifier_ = nullptr;
};

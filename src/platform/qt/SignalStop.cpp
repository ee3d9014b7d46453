#include "platform/qt/SignalStop.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace {
constexpr int Caught[] = {SIGTERM, SIGINT, SIGHUP};
int Pipe[2] = {-1, -1};  // the handler writes into [1], the event loop reads [0]

// Async-signal-safe: one byte into a non-blocking pipe, errno left as it was.
void OnSignal(int signal) {
  const int err = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] ssize_t n = write(Pipe[1], &byte, 1);
  errno = err;
}

// Sets the action of the three signals; SA_RESTART so a file step in progress is not cut short.
void SetActions(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal : Caught) sigaction(signal, &action, nullptr);
}
}  // namespace

TSignalStop::TSignalStop(std::function<void(int)> stop) : stop_(std::move(stop)) {
  if (pipe2(Pipe, O_NONBLOCK | O_CLOEXEC) != 0) return;  // no pipe: the default actions stay
  notifier_ = new QSocketNotifier(Pipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TSignalStop::Drain);
  SetActions(OnSignal);
}

TSignalStop::~TSignalStop() {
  if (!notifier_) return;
  SetActions(SIG_DFL);
  close(Pipe[0]);
  close(Pipe[1]);
  Pipe[0] = Pipe[1] = -1;
}

// Takes every waiting signal out of the pipe and stops on the first of them.
void TSignalStop::Drain() {
  unsigned char byte = 0, first = 0;
  while (read(Pipe[0], &byte, 1) == 1)
    if (!first) first = byte;
  if (first) stop_(first);
}

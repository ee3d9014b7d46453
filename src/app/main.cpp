// OrbaFulm: the main window, then the options dialog (which loads the settings), then the loop.
#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <memory>

#include "platform/qt/FontWarmUp.h"
#include "platform/qt/SignalStop.h"
#include "platform/qt/WhenExposed.h"
#include "settings/qt/Options.h"
#include "shell/qt/CommandLine.h"
#include "shell/qt/MainForm.h"

namespace {
// A window that is not on the screen by then (started minimised) gets ready all the same.
constexpr int WindowUpWithinMs = 1000;
}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)  // the usage needs no screen
    if (QString(argv[i]) == "--help" || QString(argv[i]) == "-h")
      return std::fputs(CommandLineUsage().c_str(), stdout), 0;
  TCommandLine line = TakeCommandLine(argc, argv);
  TFontWarmUp fonts;
  QApplication app(argc, argv);  // takes Qt's own options off the rest
  fonts.Wait();  // before the first widget, which would read them again
  QApplication::setApplicationName("OrbaFulm");
  if (line.Error.empty() && QApplication::arguments().size() > 1)
    line.Error = "unknown option " + QApplication::arguments()[1].toStdString();
  if (!line.Error.empty()) return std::fprintf(stderr, "orbafulm: %s\n", line.Error.c_str()), 2;
  // A signal closes the main window as the user would and ends every event loop; the exit
  // status is then 128 + its number, as a shell reports a process ended by it.
  int signalled = 0;
  QWidget* window = nullptr;
  TSignalStop stop([&](int signal) {
    signalled = signal;
    if (window) window->close();
    QApplication::exit();
  });
  TMainForm mainForm(line.Port);
  window = &mainForm;
  std::unique_ptr<TOptions> options;
  mainForm.move(QApplication::primaryScreen()->availableGeometry().center() -
                mainForm.rect().center() + mainForm.CopyOffset());  // centred until the first round
  mainForm.show();
  RunWhenExposed(
      mainForm,
      [&] {
        mainForm.Prepare();
        options = std::make_unique<TOptions>(&mainForm);  // loads the settings
        mainForm.SetOptions(options.get());
        mainForm.SyncMenu();
        ApplyCommandLine(line, mainForm);
      },
      WindowUpWithinMs);
  const int status = signalled ? 0 : QApplication::exec();
  return signalled ? 128 + signalled : status;
}

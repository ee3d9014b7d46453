// OrbaFulm: the main window, then the options dialog (which loads the settings), then the loop.
#include <QApplication>
#include <QScreen>

#include "settings/qt/Options.h"
#include "shell/qt/MainForm.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("OrbaFulm");
  TMainForm mainForm;
  TOptions options(&mainForm);
  mainForm.SetOptions(&options);
  mainForm.SyncMenu();
  mainForm.move(QApplication::primaryScreen()->availableGeometry().center() -
                mainForm.rect().center());  // centred until the first round
  mainForm.show();
  return QApplication::exec();
}

// The yardstick for the game's start-up: a bare Qt Widgets main window with a menu and a
// status bar, shown as soon as it is built.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Bare window");
  window.menuBar()->addMenu("&Game")->addAction("&Start");
  window.statusBar()->showMessage("Status:");
  window.resize(434, 180);
  window.show();
  return QApplication::exec();
}

// Entry point of the window tests: one QApplication on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);
  QApplication::setApplicationName("OrbaFulm");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

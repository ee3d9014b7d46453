#pragma once
// Closes every modal message box that comes up in a window test, remembering its text.
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

class BoxCloser {
 public:
  BoxCloser() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        Texts << box->text();
        box->accept();
      }
    });
    timer_.start(20);
  }
  QStringList Texts;

 private:
  QTimer timer_;
};

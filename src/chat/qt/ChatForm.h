#pragma once
// The chat window: the lines received, and one edit box to type a line into.
#include <QPointer>
#include <QWidget>

#include "platform/ChatWindow.h"

class QLineEdit;
class QPlainTextEdit;

class TChatForm : public QWidget, public IChatWindow {
  Q_OBJECT

 public:
  TChatForm();

  void AppendLine(const std::string& line) override;
  void SetVisible(bool on) override;
  void ShowWithFocus() override;

  QPlainTextEdit* Memo1 = nullptr;  // the lines received, read-only
  QLineEdit* Edit1 = nullptr;       // the line being typed

 signals:
  // A received line opened the window (the main menu's check follows).
  void Opened();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  bool EntryKeyDown(int key);

  QPointer<QWidget> giveBackTo_;  // the window playing when a line came in a round
};

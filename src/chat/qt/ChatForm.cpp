#include "chat/qt/ChatForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include "net/net.h"
#include "platform/qt/Fonts.h"
#include "settings/qt/RecordText.h"
#include "shell/shell.h"

namespace {
// Where the window opens and how large its client area is.
constexpr int Left = 192, Top = 107, Width = 201, Height = 159;
// How long after a quiet show an activation of the window is the platform's, not the player's.
constexpr int GiveBackMs = 500;
// The lines the memo keeps: the oldest go, so that no flood of lines can fill it.
constexpr int MemoLines = 500;
}  // namespace

TChatForm::TChatForm()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("Form2");
  setWindowTitle("Chat");
  setFixedSize(Width, Height);
  move(Left, Top);
  setFont(SansSerifStandIn(11));
  setStyleSheet("TChatForm { background: black; }");
  setAttribute(Qt::WA_StyledBackground);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setGeometry(0, 0, 201, 137);
  Memo1->setReadOnly(true);
  Memo1->setMaximumBlockCount(MemoLines);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setStyleSheet("QPlainTextEdit { background: #400080; color: white; border: none; }");
  Edit1 = new QLineEdit("Type message here", this);
  Edit1->setObjectName("Edit1");
  Edit1->setGeometry(0, 139, 201, 19);
  Edit1->setFrame(false);
  Edit1->setMaxLength(static_cast<int>(ChatLineBytes));
  Edit1->setStyleSheet("QLineEdit { background: black; color: #ff0080; }");
  Edit1->installEventFilter(this);
}

void TChatForm::AppendLine(const std::string& line) { Memo1->appendPlainText(FromCp1251(line)); }

// Shown, it comes to the front as the active window, ready for typing.
void TChatForm::SetVisible(bool on) {
  setVisible(on);
  if (!on) return;
  raise();
  activateWindow();
  if (Edit1->hasFocus()) return;  // a line being typed stays as it is
  Edit1->setFocus();
  Edit1->selectAll();  // typing replaces what the box holds, as on a tab into it
}

// During a round the line shows without taking the keyboard from the game: the window comes
// up without being activated (a platform that activates it anyway gives the focus back).
void TChatForm::ShowWithFocus() {
  if (!RoundInPlay()) {
    SetVisible(true);
  } else if (!isVisible()) {
    giveBackTo_ = QApplication::activeWindow();
    setAttribute(Qt::WA_ShowWithoutActivating);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    QTimer::singleShot(GiveBackMs, this, [this] { giveBackTo_ = nullptr; });
  }
  emit Opened();
}

// Activated right after a quiet show: the platform did it, not the player, who is playing.
void TChatForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !giveBackTo_) return;
  QPointer<QWidget> playing = giveBackTo_;
  giveBackTo_ = nullptr;
  playing->activateWindow();
}

bool TChatForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit1 && event->type() == QEvent::KeyPress)
    return EntryKeyDown(static_cast<QKeyEvent*>(event)->key());
  return QWidget::eventFilter(watched, event);
}

// Enter sends the line and goes no further; every other key is the edit box's.
bool TChatForm::EntryKeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  std::string text = ToRecordText(Edit1->text());
  Edit1->clear();
  SendChatLine(text);
  return true;
}

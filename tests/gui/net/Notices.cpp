// Notices of members and received chat lines while a round is played here: they show, and
// every key still reaches the game; outside a round the notice is the modal box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "chat/qt/ChatForm.h"
#include "net/net.h"
#include "platform/Keyboard.h"
#include "platform/qt/KeyMap.h"
#include "settings/settings.h"
#include "shell/qt/MainForm.h"
#include "shell/shell.h"
#include "support/CleanGame.h"
#include "support/GameFolder.h"

namespace {
// The window of a game in the pictures' folder, active, with player 1 on the arrow keys.
class Notices : public CleanGame {
 protected:
  void SetUp() override {
    CleanGame::SetUp();
    old_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(MakeGameFolder("notices").string()));
    form_ = std::make_unique<TMainForm>();
    form_->show();
    form_->Prepare();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    Settings.ArenaWidth = 9;
    Settings.ArenaHeight = 7;
    Settings.MonsterCount = -1;
    Settings.MapPicture.Set("map2.bmp");
    Settings.PlayerEnabled[0] = Settings.PlayerEnabled[1] = 1;  // a round that goes on
  }
  void TearDown() override {
    form_.reset();
    std::filesystem::remove_all(QDir::currentPath().toStdString());  // the scratch game folder
    QDir::setCurrent(old_);
    CleanGame::TearDown();
  }
  // Start and Enter on the window: a round is being played.
  void PlayARound() {
    form_->Item("Start1")->trigger();
    QTest::keyClick(form_.get(), Qt::Key_Return);
    ASSERT_TRUE(RoundInPlay());
  }
  // The notice shown in a round, if one is up.
  QLabel* NoticeBox() const {
    auto* strip = form_->findChild<QLabel*>("Notice");
    return strip && strip->isVisible() ? strip : nullptr;
  }

  QString old_;
  std::unique_ptr<TMainForm> form_;
};
}  // namespace

// Members coming and going in a round: one box that folds them all, no modal loop, the main
// window keeps the focus, and a key held before and one pressed after both reach the game.
TEST_F(Notices, InARoundTheyNeverTakeTheKeyboard) {
  PlayARound();
  QTest::keyPress(form_.get(), Qt::Key_Down);
  for (const char* name : {"Bob", "Cid", "Dan", "Eve"}) Session->OnAddPlayer({2, name});
  Session->OnDeletePlayer({3, "Fay"});
  EXPECT_EQ(NoticeBox(), nullptr) << "nothing shows inside the session's handling";
  QTest::qWait(20);
  QLabel* box = NoticeBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "Bob, Cid and 2 others connected. Fay disconnected.");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(QApplication::activeWindow(), form_.get());
  Keyboard.Refresh();
  EXPECT_TRUE(Keyboard.Down(VK_DOWN)) << "held through the notice";
  QTest::keyPress(form_.get(), Qt::Key_Right);
  Keyboard.Refresh();
  EXPECT_TRUE(Keyboard.Down(VK_RIGHT));
  QTest::keyRelease(form_.get(), Qt::Key_Right);
  QTest::keyRelease(form_.get(), Qt::Key_Down);
  Session->OnAddPlayer({4, "Gus"});
  EXPECT_EQ(box->text(), "Bob, Cid and 3 others connected. Fay disconnected.") << "folded";
  ASSERT_TRUE(
      QTest::qWaitFor([this] { return NoticeBox() == nullptr; }, TMainForm::QuietNoticeMs + 2000));
  Session->OnAddPlayer({5, "Hal"});
  QTest::qWait(20);
  ASSERT_NE(NoticeBox(), nullptr);
  EXPECT_EQ(NoticeBox()->text(), "Hal connected.") << "the next notice starts afresh";
}

// Outside a round the notice is the modal box, shown from the event loop; what comes while
// it is up is folded into it rather than stacked on it.
TEST_F(Notices, OutsideARoundTheyAreOneModalBox) {
  QStringList texts;
  int modals = 0;
  QTimer::singleShot(20, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    ++modals;
    Session->OnDeletePlayer({2, "Bob"});  // arrives while the box is up
    texts << box->text();
    box->accept();
  });
  Session->OnAddPlayer({2, "Bob"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !texts.isEmpty(); }, 2000));
  QTest::qWait(50);
  EXPECT_EQ(modals, 1);
  EXPECT_EQ(texts, QStringList{"Bob connected. Bob disconnected."});
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no second box";
}

// A chat line received in a round shows in the chat window, which leaves the focus to the game
// (a platform that activates a window shown without activation gets it back); outside a round
// the window takes it, and a line half typed there is never replaced.
TEST_F(Notices, AChatLineInARoundLeavesTheFocusToTheGame) {
  auto* chat = dynamic_cast<TChatForm*>(Platform.Chat);
  ASSERT_NE(chat, nullptr);
  PlayARound();
  ShowChatLine("Bob", "hello");
  QTest::qWait(50);
  EXPECT_TRUE(chat->isVisible());
  EXPECT_TRUE(ChatOpen);
  EXPECT_EQ(QApplication::activeWindow(), form_.get());
  QTest::keyPress(form_.get(), Qt::Key_Right);
  Keyboard.Refresh();
  EXPECT_TRUE(Keyboard.Down(VK_RIGHT));
  QTest::keyRelease(form_.get(), Qt::Key_Right);

  Waiting = true;  // the score screen: no round in play
  chat->SetVisible(true);
  ASSERT_TRUE(QTest::qWaitForWindowActive(chat));
  chat->Edit1->clear();
  QTest::keyClicks(chat->Edit1, "half a li");
  ShowChatLine("Bob", "again");
  QTest::keyClicks(chat->Edit1, "ne");
  EXPECT_EQ(chat->Edit1->text(), "half a line");
}

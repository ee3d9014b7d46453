// The chat window: its look, Enter in its edit box, lines arriving, and two machines.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "chat/qt/ChatForm.h"
#include "net/SessionFixture.h"
#include "net/net.h"
#include "support/CleanGame.h"
#include "support/SpySession.h"

// Drives a real chat form with key presses and received messages, and checks the form's state
// against what the spy session recorded. Sending and showing are tested apart: Enter is judged by
// the bytes handed to the session, an arriving line by the memo it fills. The last test leaves the
// form out and passes the same messages between two connected machines.
class ChatWindow : public CleanGame {
 protected:
  void SetUp() override {
    CleanGame::SetUp();
    Platform.Chat = &form_;
  }
  // The messages a press of `key` in the edit box sent to all.
  size_t Press(Qt::Key key) {
    // The result is the running total since the test began, so a second Enter gives 2, not 1.
    QTest::keyClick(form_.Edit1, key);
    return session_.ToAll.size();
  }
  TSpySession session_;
  TChatForm form_;
};

TEST_F(ChatWindow, HasItsPlacesColoursAndNoTitleButtons) {
  EXPECT_EQ(form_.windowTitle(), "Chat");
  EXPECT_EQ(form_.size(), QSize(201, 159));
  EXPECT_EQ(form_.pos(), QPoint(192, 107));
  EXPECT_EQ(form_.minimumSize(), form_.maximumSize()) << "a fixed size";
  const Qt::WindowFlags f = form_.windowFlags();
  EXPECT_FALSE(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                    Qt::WindowCloseButtonHint));
  EXPECT_FALSE(form_.isVisible()) << "created hidden";
  EXPECT_EQ(form_.Memo1->geometry(), QRect(0, 0, 201, 137));
  EXPECT_TRUE(form_.Memo1->isReadOnly());
  EXPECT_EQ(form_.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(form_.Edit1->geometry(), QRect(0, 139, 201, 19));
  EXPECT_FALSE(form_.Edit1->hasFrame());
  EXPECT_EQ(form_.Edit1->text(), "Type message here");
  form_.show();
  QImage shot = form_.grab().toImage();
  // The form is 201 by 159, so y 60 falls in the memo (0 to 136) and y 150 in the edit box (139 to
  // 157).
  EXPECT_EQ(shot.pixelColor(100, 60), QColor(0x40, 0x00, 0x80)) << "the purple memo";
  EXPECT_EQ(shot.pixelColor(195, 150), QColor(0, 0, 0)) << "the black edit box";
  EXPECT_EQ(form_.Edit1->palette().color(QPalette::Text), QColor(0xFF, 0x00, 0x80));
}

TEST_F(ChatWindow, EnterSendsTheLineToAllThenToSelfAndEmptiesTheBox) {
  EXPECT_EQ(Press(Qt::Key_Return), 1u);
  EXPECT_EQ(session_.ToAll[0], BuildChatMessage("Type message here"));
  EXPECT_EQ(session_.ToSelf[0], BuildChatMessage("Type message here"));
  EXPECT_TRUE(form_.Edit1->text().isEmpty());
  EXPECT_EQ(Press(Qt::Key_Enter), 2u) << "the keypad's Enter too";
  EXPECT_EQ(session_.ToAll[1], BuildChatMessage("")) << "an empty box sends an empty line";
}

TEST_F(ChatWindow, OtherKeysAreTheEditBoxs) {
  form_.Edit1->clear();
  QTest::keyClicks(form_.Edit1, "gg wp");
  EXPECT_EQ(Press(Qt::Key_Backspace), 0u);
  EXPECT_EQ(form_.Edit1->text(), "gg w");
  form_.Edit1->setText(QString::fromUtf8("Привет €"));
  Press(Qt::Key_Return);
  // Each Cyrillic letter is one byte here, where UTF-8 takes two, and the euro sign is 0x88: eight
  // bytes in all. Index 0 holds because Backspace sent nothing.
  EXPECT_EQ(session_.ToAll[0], BuildChatMessage("\xCF\xF0\xE8\xE2\xE5\xF2 \x88"))
      << "code page 1251 on the wire";
}

TEST_F(ChatWindow, WithoutASessionNothingGoesButTheBoxEmpties) {
  TEnetSession none;
  Session = &none;
  std::vector<std::string> shown;
  none.OnMessage = [&](const TSessionPlayer&, const uint8_t*, size_t) { shown.push_back("x"); };
  QTest::keyClick(form_.Edit1, Qt::Key_Return);
  // Pumping gives a wrongly queued message its chance to arrive before the checks.
  none.Pump();
  EXPECT_TRUE(form_.Edit1->text().isEmpty());
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(form_.Memo1->toPlainText().isEmpty());
  Session = &session_;  // before `none` goes
}

TEST_F(ChatWindow, AReceivedLineOpensTheWindowWithTheFocusInTheEditBox) {
  std::vector<uint8_t> m = BuildChatMessage("\xCF\xF0\xE8\x98");  // 0x98 is no letter
  ReceiveMessage({3, "Cid"}, m.data(), m.size());
  EXPECT_TRUE(form_.isVisible());
  // Focus comes through the event loop, so it is waited for rather than read at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return form_.Edit1->hasFocus(); }));
  const QString line = form_.Memo1->toPlainText();
  EXPECT_TRUE(line.startsWith(QString::fromUtf8("Cid>    При"))) << line.toStdString();
  // "Cid>" is 4 characters, then 4 spaces, 3 letters and 1 for the stray byte.
  EXPECT_EQ(line.size(), 12) << "the stray byte still shows as something";
  EXPECT_TRUE(ChatOpen);
}

using ChatSessions = SessionFixture;

TEST_F(ChatSessions, ALineTypedOnOneMachineShowsOnBothWithItsSendersName) {
  TMachine& host = Host("Night", "Ann");
  TMachine& bob = Member("Bob");
  // Both players must be known to the host before anyone sends, or a line could miss Bob.
  ASSERT_TRUE(PumpUntil([&] { return host.Added.size() == 2; }));
  for (TMachine* typing : {&bob, &host}) {
    std::vector<uint8_t> m = BuildChatMessage(typing == &bob ? "hi" : "hello");
    typing->Session.SendToAll(m);
    // Each machine should end with two messages, its own through this call and the other's through
    // SendToAll.
    typing->Session.SendToSelf(m);
  }
  auto lines = [](const TMachine& m) {
    std::vector<std::string> out;
    for (const TMachine::TMessage& msg : m.Messages) {
      int32_t size;
      // The text's size sits at offset 4 and the text starts at 8; memcpy reads it without needing
      // alignment.
      std::memcpy(&size, msg.Bytes.data() + 4, 4);
      out.push_back(
          ChatLineOf(msg.From.Name, ChatText(msg.Bytes.data() + 8, size, msg.Bytes.size() - 8)));
    }
    // The two machines may receive the lines in different orders, so they are compared sorted.
    std::sort(out.begin(), out.end());
    return out;
  };
  ASSERT_TRUE(PumpUntil([&] { return host.Messages.size() == 2 && bob.Messages.size() == 2; }));
  const std::vector<std::string> both = {"Ann>    hello", "Bob>    hi"};
  EXPECT_EQ(lines(host), both);
  EXPECT_EQ(lines(bob), both);
}

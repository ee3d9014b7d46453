// The chat message on the wire and the text a received one shows.
#include <cstring>

#include "net/net.h"
#include "support/GameFixture.h"
#include "support/SpySession.h"

// A game whose session remembers what was sent.
class ChatMessage : public GameFixture {
 protected:
  TSpySession session_;
};

TEST_F(ChatMessage, ALineIsItsBytesAZeroAndThreeSpareBytes) {
  std::vector<uint8_t> m = BuildChatMessage("hi");
  const uint8_t expected[] = {1, 0, 0, 0, 2, 0, 0, 0, 'h', 'i', 0, 0, 0, 0};
  EXPECT_EQ(m, std::vector<uint8_t>(expected, expected + sizeof expected));
  EXPECT_EQ(BuildChatMessage("").size(), 12u) << "an empty line still goes";
}

// Whichever limit comes first wins: a claimed 900 with 2 bytes delivered gives "ab", and a
// negative size gives no text.
TEST_F(ChatMessage, TheTextStopsAtTheZeroTheSizeOrTheDeliveredBytes) {
  const uint8_t payload[] = {'a', 'b', 'c', 0, 'd'};
  struct TCase {
    int32_t Size;
    size_t Delivered;
    const char* Text;
  } cases[] = {
      {5, 5, "abc"}, {2, 5, "ab"}, {0, 5, ""}, {-4, 5, ""}, {900, 2, "ab"}, {5, 0, ""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ChatText(payload, c.Size, c.Delivered), c.Text) << c.Size << " " << c.Delivered;
}

// One call puts exactly one message in each list, and the sender's own copy is the complete built
// message.
TEST_F(ChatMessage, SendingGoesToAllThenToSelf) {
  SendChatLine("gg");
  ASSERT_EQ(session_.ToAll.size(), 1u);
  ASSERT_EQ(session_.ToSelf.size(), 1u);
  EXPECT_EQ(session_.ToSelf[0], BuildChatMessage("gg"));
}

TEST_F(ChatMessage, AReceivedLineShowsWithItsSendersNameAndOpensTheWindow) {
  struct TCase {
    std::vector<uint8_t> Message;
    std::string Line;
  } cases[] = {
      {BuildChatMessage("hello"), "Bob>    hello"},
      {BuildChatMessage(""), "Bob>    "},
      {[] {
         auto m = BuildChatMessage("toolong");
         // Keeps the 8 header bytes and 3 of text while the size still claims 7, so the delivered
         // bytes set the limit.
         m.resize(8 + 3);
         return m;
       }(),
       "Bob>    too"},
      {BuildChatMessage(std::string(100000, 'w')), "Bob>    " + std::string(ChatLineBytes, 'w')},
      {[] {
         auto m = BuildChatMessage("x");
         int32_t s = -1;
         // Overwrites the size field, bytes 4 to 7, with -1; the line still appears, with the name
         // and no text.
         std::memcpy(&m[4], &s, 4);
         return m;
       }(),
       "Bob>    "},
  };
  for (const TCase& c : cases) {
    // A fresh spy and a closed window for each case: the count of one line and the opening must
    // come from this message, not from the one before.
    nulls_.Chat = TSpyChat{};
    ChatOpen = false;
    ReceiveMessage({2, "Bob"}, c.Message.data(), c.Message.size());
    ASSERT_EQ(nulls_.Chat.Lines.size(), 1u) << c.Line;
    EXPECT_EQ(nulls_.Chat.Lines[0], c.Line);
    EXPECT_TRUE(nulls_.Chat.Focused);
    EXPECT_TRUE(ChatOpen) << "the menu item is checked";
  }
}

// The two calls cover both ways, and after each the flag and the window's visibility must agree.
TEST_F(ChatMessage, TheChatItemShowsTheWindowExactlyWhileChecked) {
  ToggleChatWindow();
  EXPECT_TRUE(ChatOpen);
  EXPECT_TRUE(nulls_.Chat.Visible);
  ToggleChatWindow();
  EXPECT_FALSE(ChatOpen);
  EXPECT_FALSE(nulls_.Chat.Visible);
}

// A host's messages to all are packed once for the members that share its stream: members
// that join, have a message of their own relayed to the others, or go quiet again still unpack
// every frame byte for byte.
#include "SessionFixture.h"
#include "net/net.h"

namespace {
using TMessages = std::vector<std::vector<uint8_t>>;

// A frame-like message: mostly what the last one was, with a few bytes of its own.
std::vector<uint8_t> Frame(int n) {
  std::vector<uint8_t> m(700);
  for (size_t k = 0; k < m.size(); ++k) m[k] = static_cast<uint8_t>(k % 61);
  for (int k = 0; k < 8; ++k) m[static_cast<size_t>(n * 13 + k * 89) % m.size()] ^= 0xA5;
  m[0] = static_cast<uint8_t>(n);
  m[1] = static_cast<uint8_t>(n >> 8);
  return m;
}

// A member's message of `kind` with one payload byte, as small as a key message.
std::vector<uint8_t> MemberMessage(uint32_t kind, uint8_t byte) {
  std::vector<uint8_t> m(MessageHeaderBytes + 1 + 4, 0);
  m[0] = static_cast<uint8_t>(kind);
  m[4] = 1;
  m[MessageHeaderBytes] = byte;
  return m;
}

// The messages `m` heard from the machine named `from`.
TMessages From(const TMachine& m, const std::string& from) {
  TMessages heard;
  for (const TMachine::TMessage& message : m.Messages)
    if (message.From.Name == from) heard.push_back(message.Bytes);
  return heard;
}
}  // namespace

TEST_F(SessionFixture, EveryMemberUnpacksEveryFrameWhateverElseItIsSent) {
  TMachine& host = Host();
  TMachine& bob = Member("Bob");
  TMessages frames;
  auto play = [&](int count) {
    for (int i = 0; i < count; ++i) {
      frames.push_back(Frame(static_cast<int>(frames.size())));
      host.Session.SendToAll(frames.back());
      PumpAllBut(nullptr);
    }
  };
  play(10);
  TMachine& cid = Member("Cid");  // joins the stream the host already shares with Bob
  const size_t cidFrom = frames.size();
  play(10);
  bob.Session.SendToAll(MemberMessage(KindChat, 'b'));  // relayed: Cid alone is sent it
  ASSERT_TRUE(PumpUntil([&] { return cid.Messages.size() == 11; }));
  play(30);
  cid.Session.SendToAll(MemberMessage(KindChat, 'c'));  // both now have records of their own
  play(80);  // long enough for both to share the host's stream again
  TMachine& dan = Member("Dan");
  const size_t danFrom = frames.size();
  play(20);
  const size_t bobTo = frames.size();
  ASSERT_TRUE(PumpUntil([&] { return From(bob, "Ann").size() == bobTo; }));
  bob.Session.Close();
  play(10);
  ASSERT_TRUE(PumpUntil([&] { return From(dan, "Ann").size() == frames.size() - danFrom; }));
  ASSERT_TRUE(PumpUntil([&] { return From(cid, "Ann").size() == frames.size() - cidFrom; }));
  EXPECT_EQ(From(cid, "Ann"), TMessages(frames.begin() + cidFrom, frames.end()));
  EXPECT_EQ(From(dan, "Ann"), TMessages(frames.begin() + danFrom, frames.end()));
  EXPECT_EQ(From(cid, "Bob"), TMessages{MemberMessage(KindChat, 'b')});
  EXPECT_EQ(From(bob, "Ann"), TMessages(frames.begin(), frames.begin() + bobTo));
  EXPECT_EQ(From(bob, "Cid"), TMessages{MemberMessage(KindChat, 'c')});
}

TEST_F(SessionFixture, AHostThatKeepsTheMembersKeysToItselfRelaysTheRestAsBefore) {
  for (bool relay : {true, false}) {
    SCOPED_TRACE(relay ? "a player's window" : "a dedicated server");
    machines_.clear();
    port_ = FreeLoopbackPort();
    TMachine& host = Host();
    host.Session.RelayGameMessages = relay;
    TMachine& bob = Member("Bob");
    TMachine& cid = Member("Cid");
    ASSERT_TRUE(PumpUntil([&] { return bob.Added.size() == 2; }));
    bob.Session.SendToAll(MemberMessage(KindGame, 1));
    bob.Session.SendToAll(MemberMessage(KindChat, 2));
    ASSERT_TRUE(PumpUntil([&] { return host.Messages.size() == 2 && !cid.Messages.empty(); }));
    Settle();
    EXPECT_EQ(From(host, "Bob"),
              (TMessages{MemberMessage(KindGame, 1), MemberMessage(KindChat, 2)}));
    TMessages relayed{MemberMessage(KindChat, 2)};
    if (relay) relayed.insert(relayed.begin(), MemberMessage(KindGame, 1));
    EXPECT_EQ(From(cid, "Bob"), relayed);
  }
}

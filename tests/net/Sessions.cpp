// Sessions of several machines: joining by name, relaying, notices, losses.
#include "SessionFixture.h"

namespace {
// The braces pick the iterator-range constructor, so the vector holds just the characters: "me"
// gives two bytes, with no terminating zero.
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
}  // namespace

TEST_F(SessionFixture, MembersJoinByTheExactNameAndEveryoneHearsOfThem) {
  TMachine& host = Host();
  TMachine& bob = Member("Bob");
  // A machine's own entry counts too: the host holds Ann and Bob, while Bob holds only himself.
  ASSERT_TRUE(PumpUntil([&] { return host.Added.size() == 2 && bob.Added.size() == 1; }));
  EXPECT_EQ(host.Added, (std::vector<std::string>{"Ann", "Bob"})) << "the host itself first";
  EXPECT_EQ(bob.Added, std::vector<std::string>{"Bob"}) << "those already there are not told";
  TMachine& cid = Member("Cid");
  ASSERT_TRUE(PumpUntil(
      [&] { return host.Added.size() == 3 && bob.Added.size() == 2 && cid.Added.size() == 1; }));
  // The wait above ends as soon as the counts match, so a surplus notice could still be on its
  // way. Settling first lets the exact comparison for Cid catch one that names Ann or Bob.
  Settle();
  EXPECT_EQ(bob.Added.back(), "Cid");
  EXPECT_EQ(cid.Added, std::vector<std::string>{"Cid"});
  EXPECT_NE(bob.Session.Self().Id, cid.Session.Self().Id);
  EXPECT_NE(bob.Session.Self().Id, host.Session.Self().Id);
}

// The first two cases differ from the open session "Night" by a missing letter and by case alone,
// so neither a prefix match nor a case-blind one would pass.
TEST_F(SessionFixture, JoiningFailsWithAClearTextAndNoSession) {
  Host("Night");
  struct TCase {
    const char* Session;
    const char* Player;
    const char* Error;
  } cases[] = {
      {"Nigh", "Bob", "No session named \"Nigh\" was found."},
      {"night", "Bob", "No session named \"night\" was found."},
      {"", "Bob", "The session name is empty."},
      {"Night", "", "The player name is empty."},
  };
  for (const TCase& c : cases) {
    // A fresh machine for each case keeps one failed opening from colouring the next one's IsOpen
    // check.
    TMachine& m = AddMachine();
    try {
      m.Session.Open(c.Session, c.Player, false);
      // ADD_FAILURE records the failure without leaving the loop, so the remaining cases still
      // run.
      ADD_FAILURE() << c.Session << " was joined";
    } catch (const TNetError& e) {
      EXPECT_STREQ(e.what(), c.Error);
    }
    EXPECT_FALSE(m.Session.IsOpen());
  }
}

TEST_F(SessionFixture, CreatingFailsWithoutAProviderOrOnAPortInUse) {
  Host();
  // AddMachine gives each machine the fixture's port, which is what makes this opening collide
  // with the host's.
  TMachine& second = AddMachine();
  try {
    second.Session.Open("Day", "Zed", true);
    ADD_FAILURE() << "two hosts on one port";
  } catch (const TNetError& e) {
    EXPECT_STREQ(e.what(), ("Cannot create the session \"Day\": the game port " +
                            std::to_string(port_) + " is in use.")
                               .c_str());
  }
  // Clearing the provider must itself succeed; it is the opening after it that throws. An unknown
  // name, in contrast, is refused by SelectProvider.
  second.Session.SelectProvider("");
  EXPECT_THROW(second.Session.Open("Day", "Zed", true), TNetError);
  EXPECT_THROW(second.Session.SelectProvider("IPX"), TNetError);
  EXPECT_FALSE(second.Session.IsOpen());
}

TEST_F(SessionFixture, MessagesToAllReachEveryOtherMachineWithTheirSender) {
  TMachine& host = Host();
  TMachine& bob = Member("Bob");
  TMachine& cid = Member("Cid");
  // Bob's second entry is Cid, and he learns of it through the host. Both members are therefore in
  // before anything is sent to all.
  ASSERT_TRUE(PumpUntil([&] { return bob.Added.size() == 2; }));
  bob.Session.SendToAll(Bytes("from bob"));
  host.Session.SendToAll(Bytes("from ann"));
  ASSERT_TRUE(PumpUntil([&] {
    // Each message goes to the two machines that did not send it: the host hears Bob, Bob hears
    // Ann, and Cid hears both, which makes 1, 1 and 2.
    return host.Messages.size() == 1 && bob.Messages.size() == 1 && cid.Messages.size() == 2;
  }));
  Settle();
  EXPECT_EQ(host.Messages[0].From.Name, "Bob");
  EXPECT_EQ(host.Messages[0].Bytes, Bytes("from bob"));
  EXPECT_EQ(bob.Messages.size(), 1u) << "nobody hears their own message to all";
  EXPECT_EQ(bob.Messages[0].From.Name, "Ann");
  ASSERT_EQ(cid.Messages.size(), 2u);
  // The host's own message may overtake the one it relays: each sender's order is kept.
  for (const TMachine::TMessage& m : cid.Messages) {
    const TEnetSession& sender = m.From.Name == "Bob" ? bob.Session : host.Session;
    EXPECT_EQ(m.From.Id, sender.Self().Id);
    EXPECT_EQ(m.Bytes, Bytes("from " + std::string(m.From.Name == "Bob" ? "bob" : "ann")));
  }
}

TEST_F(SessionFixture, MessagesToSelfComeBackThroughTheSameHandler) {
  TMachine& host = Host();
  TMachine& bob = Member("Bob");
  bob.Session.SendToSelf(Bytes("me"));
  host.Session.SendToSelf(Bytes("me too"));
  ASSERT_TRUE(PumpUntil([&] { return bob.Messages.size() == 1 && host.Messages.size() == 1; }));
  EXPECT_EQ(bob.Messages[0].From.Name, "Bob");
  EXPECT_EQ(host.Messages[0].Bytes, Bytes("me too"));
  Settle();
  EXPECT_EQ(bob.Messages.size() + host.Messages.size(), 2u) << "to self goes nowhere else";
  TMachine& alone = AddMachine();
  // This machine has a provider but never opened a session; both sends must be quietly dropped,
  // not throw.
  alone.Session.SendToSelf(Bytes("nobody"));
  alone.Session.SendToAll(Bytes("nobody"));
  Settle();
  EXPECT_TRUE(alone.Messages.empty()) << "without a session nothing is sent";
}

TEST_F(SessionFixture, LargeFramesArriveWholeAndInOrder) {
  TMachine& host = Host();
  TMachine& bob = Member("Bob");
  std::vector<std::vector<uint8_t>> sent;
  for (int i = 0; i < 50; ++i) {
    std::vector<uint8_t> m(24041);
    // The term with i makes the frames differ, so a swapped pair shows: byte 1 is 7 in frame 0, 8
    // in frame 1 and 56 in frame 49.
    for (size_t k = 0; k < m.size(); ++k) m[k] = static_cast<uint8_t>((k * 7 + i * (k % 5)) & 0xFF);
    sent.push_back(m);
    // The test pumps nothing between these sends, so all 50 frames are handed over before Bob gets
    // to read.
    host.Session.SendToAll(m);
  }
  ASSERT_TRUE(PumpUntil([&] { return bob.Messages.size() == sent.size(); }));
  for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(bob.Messages[i].Bytes, sent[i]) << i;
}

TEST_F(SessionFixture, LeavingIsReportedToEveryone) {
  TMachine& host = Host();
  TMachine& bob = Member("Bob");
  TMachine& cid = Member("Cid");
  ASSERT_TRUE(PumpUntil([&] { return bob.Added.size() == 2; }));
  cid.Session.Close();
  ASSERT_TRUE(PumpUntil([&] { return host.Deleted.size() == 1 && bob.Deleted.size() == 1; }));
  EXPECT_EQ(host.Deleted[0], "Cid");
  EXPECT_EQ(bob.Deleted[0], "Cid");
  EXPECT_TRUE(cid.Deleted.empty());
}

TEST_F(SessionFixture, AMemberThatFallsSilentIsReportedGoneWithinTheTimeOut) {
  TMachine& host = Host();
  host.Session.SetSilenceLimit(400);
  TMachine& bob = Member("Bob");
  TMachine& cid = Member("Cid");
  ASSERT_TRUE(PumpUntil([&] { return host.Added.size() == 3; }));
  // Unlike Close, this only leaves Cid out of the pumping, so no farewell is sent and the host has
  // just the silence to go by.
  cid.Stopped = true;
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(PumpUntil([&] { return host.Deleted.size() == 1; }, 3000));
  // The limit is 400 ms and the rest is slack for a slow machine. The wait above allows 3000 ms,
  // so a report that is merely late fails here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
  EXPECT_EQ(host.Deleted[0], "Cid");
  ASSERT_TRUE(PumpUntil([&] { return bob.Deleted.size() == 1; }));
  host.Session.SendToAll(Bytes("play on"));
  EXPECT_TRUE(PumpUntil([&] { return bob.Messages.size() == 1; })) << "the rest play on";
}

// A member that sends all the time but reads nothing, so that the host's packets to it go
// unacknowledged and ENet resends them ever more rarely, is heard and stays; once it reads
// again every one of them arrives. Only a member that sends nothing at all is gone.
TEST_F(SessionFixture, AMemberHeardAllTheTimeStaysWhileTheHostsPacketsGoUnanswered) {
  TMachine& host = Host();
  host.Session.SetSilenceLimit(400);
  TMachine& bob = Member("Bob");
  ASSERT_TRUE(PumpUntil([&] { return host.Added.size() == 2; }));
  bob.Stopped = true;  // sends, but reads and acknowledges nothing
  // Nearly four silence limits long, so a host that judged by missing acknowledgements would have
  // dropped Bob by the end.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  int frames = 0;
  while (std::chrono::steady_clock::now() < until) {
    host.Session.SendToAll(Bytes("frame")), ++frames;
    // Bob is not pumped here, so the send itself has to put the bytes on the wire for the host to
    // hear him.
    bob.Session.SendToAll(Bytes("keys"));
    PumpAllBut(nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(host.Deleted.empty()) << "a member that kept sending was reported gone";
  // Shows that Bob stayed because he was heard, not because the limit went unapplied.
  EXPECT_FALSE(host.Messages.empty()) << "the member was heard";
  bob.Stopped = false;
  // The count must match exactly: a lost frame leaves it short, and a duplicate overshoots it. The
  // longer wait allows for resends that have grown rare.
  EXPECT_TRUE(PumpUntil([&] { return static_cast<int>(bob.Messages.size()) == frames; }, 5000))
      << bob.Messages.size() << " of " << frames << " frames";
  EXPECT_TRUE(host.Deleted.empty());
}

TEST_F(SessionFixture, WhenTheHostGoesTheMembersCloseWithoutAWord) {
  TMachine& host = Host();
  TMachine& bob = Member("Bob");
  TMachine& cid = Member("Cid");
  cid.Session.SetSilenceLimit(400);
  ASSERT_TRUE(PumpUntil([&] { return host.Added.size() == 3; }));
  host.Session.Close();
  EXPECT_TRUE(PumpUntil([&] { return !bob.Session.IsOpen(); })) << "a host that closes";
  host.Stopped = true;
  EXPECT_TRUE(bob.Deleted.empty());
  // Opens on the same port as the first host, so that host's Close must have freed it; otherwise
  // this throws as a port in use.
  TMachine& host2 = Host("Day", "Dee");
  TMachine& eve = Member("Eve", "Day");
  eve.Session.SetSilenceLimit(400);
  ASSERT_TRUE(PumpUntil([&] { return host2.Added.size() == 2; }));
  // No farewell this time: only Eve's own 400 ms limit can end her session.
  host2.Stopped = true;
  EXPECT_TRUE(PumpUntil([&] { return !eve.Session.IsOpen(); })) << "a host that falls silent";
  EXPECT_TRUE(eve.Deleted.empty());
  EXPECT_TRUE(eve.Messages.empty());
}

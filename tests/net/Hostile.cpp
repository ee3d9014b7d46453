// Whatever arrives at the game port: floods, lies and broken streams harm no session.
#include <cstring>
#include <random>

#include "SessionFixture.h"
#include "net/enet/Discovery.h"
#include "net/enet/HostGuard.h"
#include "net/net.h"
#include "support/RawPeer.h"

namespace {
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
}  // namespace

using Hostile = SessionFixture;

TEST_F(Hostile, AFloodOfDatagramsChangesNothing) {
  TMachine& host = Host();
  TMachine& bob = Member("Bob");
  ASSERT_TRUE(PumpUntil([&] { return host.Added.size() == 2; }));
  TUdp flood;
  // A fixed seed, so each run sends the same flood.
  std::mt19937 random(7);
  const std::vector<uint8_t> question = DiscoveryRequest();
  for (int i = 0; i < 3000; ++i) {
    std::vector<uint8_t> d(random() % 1400);
    for (uint8_t& b : d) b = static_cast<uint8_t>(random());
    // The datagrams take turns by i % 3: 0 stays pure noise, 1 opens with the bytes of a real
    // search, cut to the datagram's length, and 2 opens with two zero bytes. Lengths run from 0 to
    // 1399, hence the checks on the size before anything is written.
    if (i % 3 == 1)
      std::copy(question.begin(), question.begin() + std::min(d.size(), question.size()),
                d.begin());
    if (i % 3 == 2 && d.size() >= 2) d[0] = 0, d[1] = 0;  // claims to be peer 0 of the host
    flood.SendTo(port_, d);
    // Pumped every hundred datagrams, so that the machines work through the flood while it is
    // still coming.
    if (i % 100 == 0) PumpAllBut(nullptr);
  }
  // One message each way shows that the link between host and member outlived the flood. The
  // checks after Settle then show that no datagram became a member, a message or a departure.
  bob.Session.SendToAll(Bytes("still here"));
  host.Session.SendToAll(Bytes("me too"));
  ASSERT_TRUE(PumpUntil([&] { return host.Messages.size() == 1 && bob.Messages.size() == 1; }));
  Settle();
  EXPECT_EQ(host.Messages[0].Bytes, Bytes("still here"));
  EXPECT_EQ(bob.Messages[0].Bytes, Bytes("me too"));
  EXPECT_EQ(host.Added.size(), 2u);
  EXPECT_TRUE(host.Deleted.empty());
}

TEST_F(Hostile, AnAnswerNamingAnotherSessionIsNotJoined) {
  TUdp liar;
  ENetAddress at{htonl(INADDR_LOOPBACK), port_};
  // The liar takes the very port the fixture uses for its host, so no real host can answer in this
  // test.
  ASSERT_EQ(enet_socket_bind(liar.Socket, &at), 0);
  TMachine& m = AddMachine();
  // Open does not return until it has joined or failed, and all runs on one thread, so the liar
  // can only answer from this callback. It replies to whatever it receives, with a well-formed
  // answer that names the session "Other" instead of "Night".
  m.Session.WhileWaiting = [&] {
    uint8_t d[64];
    ENetAddress from;
    ENetBuffer b{d, sizeof d};
    while (enet_socket_receive(liar.Socket, &from, &b, 1) > 0) {
      std::vector<uint8_t> reply = DiscoveryReply("Other", "Liar", 1);
      ENetBuffer r{reply.data(), reply.size()};
      enet_socket_send(liar.Socket, &from, &r, 1);
    }
  };
  EXPECT_THROW(m.Session.Open("Night", "Bob", false), TNetError);
  EXPECT_FALSE(m.Session.IsOpen());
}

TEST_F(Hostile, PeersThatDoNotSayAProperHelloAreTurnedAway) {
  TMachine& host = Host();
  struct TCase {
    const char* What;
    std::function<void(TRawPeer&)> Send;
  } cases[] = {
      {"not a stream of ours", [](TRawPeer& p) { p.SendRaw(Bytes("GET / HTTP/1.0")); }},
      {"another session's name",
       [](TRawPeer& p) {
         // The fields after the type are the session's name, the member, the list of members and
         // the data. This hello is sound but for its session, "Day" where the host runs "Night".
         p.SendRecord({TRecordType::Hello, "Day", {0, "Eve"}, {}, {}});
       }},
      {"no player name",
       [](TRawPeer& p) {
         p.SendRecord({TRecordType::Hello, "Night", {}, {}, {}});
       }},
      {"data before hello",
       [](TRawPeer& p) {
         // The data itself is harmless; what is wrong is that no hello came before it.
         p.SendRecord({TRecordType::Data, {}, {0, {}}, {}, Bytes("x")});
       }},
  };
  for (const TCase& c : cases) {
    TRawPeer peer(port_);
    // The connection has to stand before the row sends anything, or a peer that never got through
    // would look the same as one turned away.
    ASSERT_TRUE(PumpUntil([&] { return peer.Pump() && peer.Connected(); })) << c.What;
    c.Send(peer);
    EXPECT_TRUE(PumpUntil([&] { return !peer.Pump(); })) << c.What << " stays connected";
  }
  Settle();
  // All rows ran against this one host, so a single check at the end covers them: nobody but Ann
  // was ever added, and the "x" sent before a hello was not delivered.
  EXPECT_EQ(host.Added, std::vector<std::string>{"Ann"});
  EXPECT_TRUE(host.Messages.empty());
}

TEST_F(Hostile, AMemberThatBreaksItsStreamIsDroppedAndReportedGone) {
  TMachine& host = Host();
  TMachine& bob = Member("Bob");
  TRawPeer eve(port_);
  ASSERT_TRUE(PumpUntil([&] { return eve.Pump() && eve.Connected(); }));
  // Eve says a proper hello first, so that she is a full member when her stream breaks: the host
  // then counts Ann, Bob and Eve. Unlike a peer turned away at the door, her going has to be
  // reported.
  eve.SendRecord({TRecordType::Hello, "Night", {0, "Eve"}, {}, {}});
  ASSERT_TRUE(PumpUntil([&] {
    eve.Pump();
    return host.Added.size() == 3;
  }));
  eve.SendRaw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  // Both sides must hear of it: the host, which saw the broken stream, and Bob, who can only learn
  // it from the host. Eve is pumped as well so that her end notices the disconnection.
  ASSERT_TRUE(PumpUntil([&] {
    eve.Pump();
    return host.Deleted.size() == 1 && bob.Deleted.size() == 1;
  }));
  EXPECT_EQ(host.Deleted[0], "Eve");
  EXPECT_TRUE(eve.Dropped());
  // Losing Eve must not cost Bob his own connection.
  bob.Session.SendToAll(Bytes("on we go"));
  EXPECT_TRUE(PumpUntil([&] { return host.Messages.size() == 1; }));
}

// The raw peers pumped along with the machines.
class Guard : public SessionFixture {
 protected:
  // The peers get their turn inside the condition, so they are pumped each time it is checked. A
  // condition that stays false makes this a plain wait of `ms` during which the peers keep
  // answering.
  bool PumpPeersUntil(const std::function<bool()>& done, int ms = 3000) {
    return PumpUntil(
        [&] {
          for (auto& p : peers_) p->Pump();
          return done();
        },
        ms);
  }
  size_t ConnectedPeers() const {
    return static_cast<size_t>(
        std::count_if(peers_.begin(), peers_.end(), [](const auto& p) { return p->Connected(); }));
  }
  // Held by pointer, so a reference to one peer stays good when the vector grows.
  std::vector<std::unique_ptr<TRawPeer>> peers_;
};

TEST_F(Guard, SilentPeersNeverKeepAProperMemberOut) {
  TMachine& host = Host();
  for (int i = 0; i < 31; ++i) peers_.push_back(std::make_unique<TRawPeer>(port_, 2 + i));
  // Half a second for the silent peers to connect before Bob tries.
  PumpPeersUntil([] { return false; }, 500);
  const auto start = std::chrono::steady_clock::now();
  TMachine& bob = AddMachine();
  // Bob is inside Open while this runs, so he is the one machine left out of the pumping; the host
  // and the silent peers have to be served here or the join could not go on.
  bob.Session.WhileWaiting = [&] {  // the silent ones stay, answering as ENet answers
    for (auto& p : peers_) p->Pump();
    PumpAllBut(&bob);
  };
  bob.Session.Open("Night", "Bob", false);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  ASSERT_TRUE(PumpPeersUntil([&] { return host.Added.size() == 2; }));
  // The host is the first entry of its own list, so Bob is the second and none of the silent peers
  // came between.
  EXPECT_EQ(host.Added[1], "Bob");
  EXPECT_TRUE(bob.Session.IsOpen());
}

TEST_F(Guard, PeersWithoutAHelloAreFewPerAddressAndGoWithinTwoSeconds) {
  Host();
  for (int i = 0; i < 8; ++i) peers_.push_back(std::make_unique<TRawPeer>(port_));
  // At least one peer must have connected, or the later checks for few peers and for none would
  // pass without testing anything.
  ASSERT_TRUE(PumpPeersUntil([&] { return ConnectedPeers() >= 1; }));
  const auto start = std::chrono::steady_clock::now();
  PumpPeersUntil([] { return false; }, 600);
  EXPECT_LE(ConnectedPeers(), static_cast<size_t>(WaitingPerAddress));
  EXPECT_TRUE(PumpPeersUntil([&] { return ConnectedPeers() == 0; }, 4000));
  // The lower bound matters too: a peer that has not spoken yet is given some time, so a slow but
  // proper member is not thrown out at once. The clock started after the first connection was
  // seen.
  EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
  // Made once the others have gone, so the bound per address does not stand in its way. It
  // connects, stays silent until 300 ms past the limit and only then says a hello that would
  // otherwise be good.
  TRawPeer& late = *peers_.emplace_back(std::make_unique<TRawPeer>(port_));
  ASSERT_TRUE(PumpPeersUntil([&] { return late.Connected(); }));
  PumpPeersUntil([] { return false; }, HelloWithinMs + 300);
  late.SendRecord({TRecordType::Hello, "Night", {0, "Eve"}, {}, {}});
  Settle();
  EXPECT_TRUE(late.Dropped()) << "a hello after the time is not heard";
}

TEST_F(Guard, AMemberWithATakenNameIsRenamedAndTold) {
  TMachine& host = Host("Night", "Boss");
  TMachine& second = Member("Boss");
  TMachine& third = Member("Boss");
  // Each machine hears of itself and of those that join later: the host of three, the second of
  // itself and the third, the third of itself alone.
  ASSERT_TRUE(PumpUntil([&] {
    return host.Added.size() == 3 && second.Added.size() == 2 && third.Added.size() == 1;
  }));
  EXPECT_EQ(host.Added, (std::vector<std::string>{"Boss", "Boss (2)", "Boss (3)"}));
  EXPECT_EQ(second.Session.Self().Name, "Boss (2)");
  EXPECT_EQ(third.Added, std::vector<std::string>{"Boss (3)"}) << "its own connected notice";
  ASSERT_EQ(third.Notices.size(), 1u);
  EXPECT_NE(third.Notices[0].find("Boss (3)"), std::string::npos) << third.Notices[0];
  second.Session.SendToAll(BuildChatMessage("it is me"));
  ASSERT_TRUE(PumpUntil([&] { return host.Messages.size() == 1 && third.Messages.size() == 1; }));
  // The receivers must see the name the host gave, not the "Boss" that the sender asked for.
  EXPECT_EQ(host.Messages[0].From.Name, "Boss (2)");
  EXPECT_EQ(third.Messages[0].From.Name, "Boss (2)");
}

// What arrives of a flood at most: the budget's room of three seconds, and its pace of `perSecond`
// over the 400 ms the host is listened to, in messages of `each`.
constexpr size_t Room(size_t perSecond, size_t each) { return perSecond * 34 / 10 / each; }

// Each row a member that sends what no member should: how much of it arrives, whether the
// member is dropped and whether the host is told.
TEST_F(Guard, AMemberCannotMakeTheHostRelayMoreThanASoundMemberSends) {
  struct TCase {
    const char* What;
    std::function<void(TRawPeer&)> Send;
    size_t MostArriving;
    // Messages that no sound member could send get their sender dropped and nothing through. The
    // floods are made of messages that are sound one by one, so only the excess is lost and the
    // member stays.
    bool Dropped;
  } cases[] = {
      {"a frame of its own", [](TRawPeer& p) { p.SendRecord(Data(Message(KindGame, 23))); }, 0,
       true},
      {"an inflating bomb",
       [](TRawPeer& p) { p.SendRecord(Data(std::vector<uint8_t>((1 << 20) - 64, 0))); }, 0, true},
      {"a line over the chat bound",
       [](TRawPeer& p) { p.SendRecord(Data(Message(KindChat, 100000))); }, 0, true},
      {"a flood of chat lines",
       [](TRawPeer& p) {
         for (int i = 0; i < 40; ++i) p.SendRecord(Data(BuildChatMessage("spam")));
       },
       4, false},
      {"a flood of key messages",
       [](TRawPeer& p) {
         // Room(150, 1) is 150 * 34 / 10 = 510, so about half of the thousand has to be held back.
         for (int i = 0; i < 1000; ++i) p.SendRecord(Data(Message(KindGame, 1)));
       },
       Room(150, 1), false},
      {"a flood of large messages of a kind of its own",
       [](TRawPeer& p) {
         // Each message counts as 212 bytes, more than the 200 asked for. The bound is 16384 * 34
         // / 10 = 55705 bytes, or 262 whole messages out of 400.
         for (int i = 0; i < 400; ++i) p.SendRecord(Data(Message(9, 200)));
       },
       Room(16 << 10, 212), false},
  };
  for (const TCase& c : cases) {
    // The machines of the row before go first, so each row starts with a new session, an unspent
    // budget and no old notices.
    machines_.clear();
    TMachine& host = Host();
    TMachine& bob = Member("Bob");
    TRawPeer eve(port_);
    ASSERT_TRUE(PumpUntil([&] { return eve.Pump() && eve.Connected(); })) << c.What;
    eve.SendRecord({TRecordType::Hello, "Night", {0, "Eve"}, {}, {}});
    ASSERT_TRUE(PumpUntil([&] {
      eve.Pump();
      return bob.Added.size() == 2;
    })) << c.What;
    c.Send(eve);
    // The condition is never true, so this runs the full 400 ms that Room reckons with.
    PumpUntil(
        [&] {
          eve.Pump();
          return false;
        },
        400);
    EXPECT_LE(host.Messages.size(), c.MostArriving) << c.What;
    EXPECT_LE(bob.Messages.size(), c.MostArriving) << c.What;
    // What the host lets through goes to Bob as well, and what it refuses reaches neither of them.
    EXPECT_EQ(bob.Messages.size(), host.Messages.size()) << c.What << ": relayed as heard";
    EXPECT_EQ(eve.Dropped(), c.Dropped) << c.What;
    EXPECT_EQ(host.Notices.size(), 1u) << c.What << ": told once";
    EXPECT_TRUE(bob.Session.IsOpen()) << c.What;
    bob.Session.SendToAll(BuildChatMessage("still here"));
    // Bob does not receive his own line, so the host, level with him until now, gets one ahead: 4
    // and 4 become 5 and 4.
    EXPECT_TRUE(PumpUntil([&] { return host.Messages.size() > bob.Messages.size(); })) << c.What;
  }
}

// A sound member on a bad link: after a stall ENet hands over every key held up behind the lost
// packet at once, and none of them may be skipped; a member that floods keeps to the pace.
TEST(MemberBudget, AStallsBacklogPassesWhileAFloodKeepsToThePace) {
  using namespace std::chrono_literals;
  const std::vector<uint8_t> keys = Message(KindGame, 1);
  TMemberBudget budget;
  std::string notice;
  // The clock is moved by hand from here on, so more than a minute of play is judged at once.
  TGuardClock::time_point now = TGuardClock::now();
  int skipped = 0;
  // Judges `count` messages, moving the clock by `apart` after each, and adds one to `skipped` for
  // each verdict other than Pass.
  auto send = [&](int count, TGuardClock::duration apart) {
    for (int i = 0; i < count; ++i, now += apart)
      skipped += budget.Judge(keys, "Bob", now, notice) != TVerdict::Pass;
  };
  for (int stall = 0; stall < 5; ++stall) {
    send(600, 16667us);  // ten seconds at every tick
    // At 60 keys a second, 2.5 seconds of silence hold up 150 keys, the number that then comes in
    // one instant. Five rounds show that the room fills up again in between.
    now += 2500ms;       // nothing comes through for a while,
    send(150, 0us);      // then all that was held up, together
  }
  EXPECT_EQ(skipped, 0);
  EXPECT_EQ(notice, "");

  // Ten idle seconds let the budget recover fully, so the flood starts with its whole room: 450 at
  // once and 450 more over three seconds, about 900 of the 3000.
  now += 10s;
  skipped = 0;
  send(3000, 1ms);  // a thousand a second for three seconds
  EXPECT_NEAR(3000 - skipped, 3 * 150 + 3 * 150, 10) << "the burst's room, then the pace";
  EXPECT_EQ(notice, "Bob sends more than a member may: the rest is dropped.");
}

TEST_F(Guard, SearchesAreAnsweredAFewTimesASecondAndNeverMuchLarger) {
  Host("Night", "Annabelle of the North");
  TUdp asker;
  const std::vector<uint8_t> question = DiscoveryRequest();
  asker.SendTo(port_, std::vector<uint8_t>(question.begin(), question.begin() + 6));
  Settle();
  EXPECT_TRUE(asker.Received().empty()) << "a bare question would get three times its size";
  // All hundred come from one socket, so they count as one source: at least one is answered, but
  // no more than a second's allowance.
  for (int i = 0; i < 100; ++i) asker.SendTo(port_, question);
  Settle();
  const std::vector<size_t> answers = asker.Received();
  EXPECT_GE(answers.size(), 1u);
  EXPECT_LE(answers.size(), static_cast<size_t>(AnswersPerSourceEachSecond));
  // Holds even with the long player name above, which makes the answer longer.
  for (size_t n : answers) EXPECT_LE(n, question.size());
}

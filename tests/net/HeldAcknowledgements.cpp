// A host that acknowledges with its next send: what its pump read is handed over in that same
// pump, and answered inside the frame it sends next rather than in datagrams of its own.
#include "SessionFixture.h"
#include "net/net.h"
#include "support/RawPeer.h"

namespace {
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
}  // namespace

using HeldAcknowledgements = SessionFixture;

TEST_F(HeldAcknowledgements, TheFrameCarriesTheAcknowledgementAndTheKeysCountAtOnce) {
  TMachine& host = Host();
  host.Session.RelayGameMessages = false;  // as a dedicated server: keys go nowhere else
  TMachine& bob = Member("Bob");
  ASSERT_TRUE(PumpUntil([&] { return host.Added.size() == 2; }));
  Settle();
  const std::vector<uint8_t> keys = Message(KindGame, 1);
  struct TCase {
    bool Held;
    uint32_t AfterPump, AfterFrame;  // datagrams the host sent since the keys came
  } cases[] = {{false, 1, 2}, {true, 0, 1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Held ? "held" : "not held");
    host.Session.AcknowledgeWithNextSend = c.Held;
    for (int frame = 0; frame < 5; ++frame) {
      const size_t heard = host.Messages.size(), shown = bob.Messages.size();
      bob.Session.SendToAll(keys);
      const uint32_t before = host.Session.SentDatagrams();
      host.Session.Pump();
      ASSERT_EQ(host.Messages.size(), heard + 1);  // in time for this frame's tick
      EXPECT_EQ(host.Session.SentDatagrams() - before, c.AfterPump);
      host.Session.SendToAll(Bytes("frame"));
      EXPECT_EQ(host.Session.SentDatagrams() - before, c.AfterFrame);
      ASSERT_TRUE(PumpUntil([&] { return bob.Messages.size() == shown + 1; }));
    }
  }
}

// The mark costs a send: a host whose members have long sent no message (spectators) reads
// without one, and takes it up again once keys come.
TEST_F(HeldAcknowledgements, AQuietSessionReadsWithoutAMarkUntilKeysCome) {
  TMachine& host = Host();
  host.Session.RelayGameMessages = false;
  host.Session.AcknowledgeWithNextSend = true;
  TMachine& bob = Member("Bob");
  ASSERT_TRUE(PumpUntil([&] { return host.Added.size() == 2; }));
  Settle();  // many pumps that read no message: acknowledgements and pings are none
  for (uint32_t answeredAtOnce : {1u, 0u, 0u}) {
    bob.Session.SendToAll(Message(KindGame, 1));
    const uint32_t before = host.Session.SentDatagrams();
    host.Session.Pump();
    EXPECT_EQ(host.Session.SentDatagrams() - before, answeredAtOnce);
    host.Session.SendToAll(Bytes("frame"));
    bob.Messages.clear();
    ASSERT_TRUE(PumpUntil(
        [&] { return !bob.Messages.empty() && bob.Messages.back().Bytes == Bytes("frame"); }));
  }
}

TEST_F(HeldAcknowledgements, APumpReadsEverythingThatCameEvenPastAConnection) {
  TMachine& host = Host();
  host.Session.AcknowledgeWithNextSend = true;
  TMachine& bob = Member("Bob");
  ASSERT_TRUE(PumpUntil([&] { return host.Added.size() == 2; }));
  TRawPeer newcomer(port_);
  newcomer.Pump();  // asks to connect
  host.Session.Pump();
  host.Session.Flush();  // the host's answer, with no frame to carry it
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!newcomer.Connected() && std::chrono::steady_clock::now() < until) {
    newcomer.Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(newcomer.Connected());
  // The newcomer's last word of the connection waits at the host, ahead of Bob's keys: the
  // host's pump meets the connection first.
  bob.Session.SendToAll(Bytes("keys"));
  const size_t heard = host.Messages.size();
  host.Session.Pump();
  ASSERT_EQ(host.Messages.size(), heard + 1);
  EXPECT_EQ(host.Messages.back().Bytes, Bytes("keys"));
}

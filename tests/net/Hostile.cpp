// Whatever arrives at the game port: floods, lies and broken streams harm no session.
#include <random>

#include "SessionFixture.h"
#include "net/enet/Discovery.h"
#include "net/enet/Records.h"
#include "net/enet/StreamCodec.h"

namespace {
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A plain ENet peer that speaks to the host as it likes.
class TRawPeer {
 public:
  explicit TRawPeer(uint16_t port) : host_(enet_host_create(nullptr, 1, 1, 0, 0)) {
    ENetAddress to{htonl(INADDR_LOOPBACK), port};
    peer_ = enet_host_connect(host_, &to, 1, 0);
  }
  ~TRawPeer() { enet_host_destroy(host_); }
  // Services the connection once; whether the host still holds it.
  bool Pump() {
    ENetEvent e;
    while (enet_host_service(host_, &e, 0) > 0) {
      if (e.type == ENET_EVENT_TYPE_CONNECT) connected_ = true;
      if (e.type == ENET_EVENT_TYPE_DISCONNECT) dropped_ = true;
      if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
    }
    return !dropped_;
  }
  bool Connected() const { return connected_ && !dropped_; }
  bool Dropped() const { return dropped_; }
  void SendRaw(const std::vector<uint8_t>& bytes) {
    enet_peer_send(peer_, 0,
                   enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(host_);
  }
  // A record the way a member packs it.
  void SendRecord(const TRecord& r) {
    std::vector<uint8_t> bytes = EncodeRecord(r);
    SendRaw(out_.Pack(bytes.data(), bytes.size()));
  }

 private:
  ENetHost* host_;
  ENetPeer* peer_;
  TDeflateStream out_;
  bool connected_ = false, dropped_ = false;
};

// A plain UDP socket on loopback.
struct TUdp {
  TUdp() : Socket(enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM)) {
    enet_socket_set_option(Socket, ENET_SOCKOPT_NONBLOCK, 1);
  }
  ~TUdp() { enet_socket_destroy(Socket); }
  void SendTo(uint16_t port, const std::vector<uint8_t>& d) {
    ENetAddress to{htonl(INADDR_LOOPBACK), port};
    ENetBuffer b{const_cast<uint8_t*>(d.data()), d.size()};
    enet_socket_send(Socket, &to, &b, 1);
  }
  ENetSocket Socket;
};
}  // namespace

using Hostile = SessionFixture;

TEST_F(Hostile, AFloodOfDatagramsChangesNothing) {
  TMachine& host = Host();
  TMachine& bob = Member("Bob");
  ASSERT_TRUE(PumpUntil([&] { return host.Added.size() == 2; }));
  TUdp flood;
  std::mt19937 random(7);
  const std::vector<uint8_t> question = DiscoveryRequest();
  for (int i = 0; i < 3000; ++i) {
    std::vector<uint8_t> d(random() % 1400);
    for (uint8_t& b : d) b = static_cast<uint8_t>(random());
    if (i % 3 == 1)
      std::copy(question.begin(), question.begin() + std::min(d.size(), question.size()),
                d.begin());
    if (i % 3 == 2 && d.size() >= 2) d[0] = 0, d[1] = 0;  // claims to be peer 0 of the host
    flood.SendTo(port_, d);
    if (i % 100 == 0) PumpAllBut(nullptr);
  }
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
  ASSERT_EQ(enet_socket_bind(liar.Socket, &at), 0);
  TMachine& m = AddMachine();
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
         p.SendRecord({TRecordType::Hello, "Day", {0, "Eve"}, {}, {}});
       }},
      {"no player name",
       [](TRawPeer& p) {
         p.SendRecord({TRecordType::Hello, "Night", {}, {}, {}});
       }},
      {"data before hello",
       [](TRawPeer& p) {
         p.SendRecord({TRecordType::Data, {}, {0, {}}, {}, Bytes("x")});
       }},
  };
  for (const TCase& c : cases) {
    TRawPeer peer(port_);
    ASSERT_TRUE(PumpUntil([&] { return peer.Pump() && peer.Connected(); })) << c.What;
    c.Send(peer);
    EXPECT_TRUE(PumpUntil([&] { return !peer.Pump(); })) << c.What << " stays connected";
  }
  Settle();
  EXPECT_EQ(host.Added, std::vector<std::string>{"Ann"});
  EXPECT_TRUE(host.Messages.empty());
}

TEST_F(Hostile, AMemberThatBreaksItsStreamIsDroppedAndReportedGone) {
  TMachine& host = Host();
  TMachine& bob = Member("Bob");
  TRawPeer eve(port_);
  ASSERT_TRUE(PumpUntil([&] { return eve.Pump() && eve.Connected(); }));
  eve.SendRecord({TRecordType::Hello, "Night", {0, "Eve"}, {}, {}});
  ASSERT_TRUE(PumpUntil([&] {
    eve.Pump();
    return host.Added.size() == 3;
  }));
  eve.SendRaw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  ASSERT_TRUE(PumpUntil([&] {
    eve.Pump();
    return host.Deleted.size() == 1 && bob.Deleted.size() == 1;
  }));
  EXPECT_EQ(host.Deleted[0], "Eve");
  EXPECT_TRUE(eve.Dropped());
  bob.Session.SendToAll(Bytes("on we go"));
  EXPECT_TRUE(PumpUntil([&] { return host.Messages.size() == 1; }));
}

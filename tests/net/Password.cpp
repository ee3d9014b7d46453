// A session with a password: only members that hold its key are let in, and a member that
// holds it joins only a host that proves it holds it too.
#include "SessionFixture.h"
#include "net/enet/Discovery.h"
#include "net/enet/SessionKey.h"

namespace {
// The keys of the passwords of the table, made once (each takes a while, on purpose).
const std::string& KeyOf(const std::string& password) {
  static std::map<std::string, std::string> keys;
  auto it = keys.find(password);
  if (it == keys.end()) it = keys.emplace(password, SessionKeyOf(password)).first;
  return it->second;
}

// A fake host of the session: it answers searches and challenges whoever comes, as the real
// host does, but without the key its proof is made up.
class TFakeHost {
 public:
  explicit TFakeHost(uint16_t port) {
    ENetAddress at{htonl(INADDR_LOOPBACK), port};
    host_ = enet_host_create(&at, 4, 1, 0, 0);
    host_->intercept = AnswerSearch;
  }
  ~TFakeHost() { enet_host_destroy(host_); }
  TFakeHost(const TFakeHost&) = delete;
  TFakeHost& operator=(const TFakeHost&) = delete;
  void Pump() {
    ENetEvent e;
    while (enet_host_service(host_, &e, 0) > 0) {
      if (e.type != ENET_EVENT_TYPE_RECEIVE) continue;
      std::vector<uint8_t> bytes;
      in_.Unpack(e.packet->data, e.packet->dataLength, 1 << 16, bytes);
      enet_packet_destroy(e.packet);
      std::optional<TRecord> r = DecodeRecord(bytes);
      if (r && r->Type == TRecordType::Hello)
        Send(e.peer, {TRecordType::Challenge, {}, {}, {}, std::vector<uint8_t>(ChallengeBytes, 7)});
      if (r && r->Type == TRecordType::Answer) {
        Send(e.peer, {TRecordType::Proof, {}, {}, {}, std::vector<uint8_t>(ProofBytes, 0)});
        Send(e.peer, {TRecordType::Welcome, {}, {2, {}}, {{1, "Ann"}, {2, "Bob"}}, {}});
      }
    }
  }

 private:
  static int AnswerSearch(ENetHost* host, ENetEvent*) {
    if (!IsDiscoveryRequest(host->receivedData, host->receivedDataLength)) return 0;
    std::vector<uint8_t> reply = DiscoveryReply("Night", "Ann", 1);
    ENetBuffer b{reply.data(), reply.size()};
    enet_socket_send(host->socket, &host->receivedAddress, &b, 1);
    return 1;
  }
  void Send(ENetPeer* peer, const TRecord& r) {
    std::vector<uint8_t> bytes = EncodeRecord(r);
    std::vector<uint8_t> packed = out_.Pack(bytes.data(), bytes.size());
    ENetPacket* packet =
        enet_packet_create(packed.data(), packed.size(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(peer, 0, packet) < 0) enet_packet_destroy(packet);  // not connected
    enet_host_flush(host_);
  }
  ENetHost* host_;
  TDeflateStream out_;
  TInflateStream in_;
};
}  // namespace

TEST(SessionKey, APasswordGivesAKeyThatNeverShowsIt) {
  const std::string key = SessionKeyOf("swordfish");
  EXPECT_TRUE(IsSessionKey(key));
  EXPECT_EQ(key, SessionKeyOf("swordfish"));
  EXPECT_NE(key, SessionKeyOf("swordfisH"));
  EXPECT_EQ(key.find("swordfish"), std::string::npos);
  EXPECT_EQ(SessionKeyOf(""), "") << "no password, no key";
  EXPECT_FALSE(IsSessionKey("swordfish"));
}

using Password = SessionFixture;

TEST_F(Password, OnlyAMemberWithTheKeyJoinsAndOnlyAHostWithItIsJoined) {
  struct TCase {
    const char* What;
    std::string Host, Member;  // the passwords of each side
    const char* Refusal;       // a part of the join's error; nothing: it joins
  } cases[] = {
      {"no password anywhere", "", "", nullptr},
      {"the same password", "swordfish", "swordfish", nullptr},
      {"a stranger without it", "swordfish", "", "asks for a password"},
      {"a stranger with another", "swordfish", "tuna", "not the session's"},
      {"a host without it, as a fake host is", "", "swordfish", "not the host you meant"},
  };
  for (const TCase& c : cases) {
    machines_.clear();
    TMachine& host = AddMachine();
    host.Session.SessionKey = [&] { return KeyOf(c.Host); };
    host.Session.Open("Night", "Ann", true);
    TMachine& bob = AddMachine();
    bob.Session.SessionKey = [&] { return KeyOf(c.Member); };
    if (!c.Refusal) {
      ASSERT_NO_THROW(bob.Session.Open("Night", "Bob", false)) << c.What;
      EXPECT_TRUE(PumpUntil([&] { return host.Added.size() == 2; })) << c.What;
      continue;
    }
    try {
      bob.Session.Open("Night", "Bob", false);
      ADD_FAILURE() << c.What << " joins";
    } catch (const TNetError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Refusal), std::string::npos)
          << c.What << ": " << e.what();
    }
    EXPECT_FALSE(bob.Session.IsOpen()) << c.What;
    Settle();
    if (c.Host.empty()) continue;  // a fake host lets in whoever comes: the member left it
    EXPECT_EQ(host.Added, std::vector<std::string>{"Ann"}) << c.What << ": nobody came in";
  }
}

TEST_F(Password, AFakeHostThatChallengesButCannotProveTheKeyIsLeft) {
  TFakeHost fake(port_);
  TMachine& bob = AddMachine();
  bob.Session.SessionKey = [] { return KeyOf("swordfish"); };
  bob.Session.WhileWaiting = [&] { fake.Pump(); };
  try {
    bob.Session.Open("Night", "Bob", false);
    ADD_FAILURE() << "the fake host is joined";
  } catch (const TNetError& e) {
    EXPECT_NE(std::string(e.what()).find("not the host you meant"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(bob.Session.IsOpen());
}

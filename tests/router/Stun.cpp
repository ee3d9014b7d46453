// The STUN binding request and its answer, as a server writes it, and one exchange with a
// small server on loopback.
#include "net/router/Stun.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "support/NetworkOrder.h"

namespace {
const TStunTransaction Id = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr uint32_t Cookie = 0x2112A442;

// One attribute: its type, its value and the padding to four bytes.
struct TAttribute {
  uint16_t Type;
  std::vector<uint8_t> Value;
};

// An IPv4 address attribute's value (host order in, masked for XOR-MAPPED-ADDRESS).
std::vector<uint8_t> AddressValue(uint32_t address, uint16_t port, bool xored, uint8_t family = 1) {
  std::vector<uint8_t> v = {0, family};
  Put16(v, xored ? static_cast<uint16_t>(port ^ (Cookie >> 16)) : port);
  Put32(v, xored ? address ^ Cookie : address);
  return v;
}

// A message as a server sends it.
std::vector<uint8_t> Message(uint16_t type, const std::vector<TAttribute>& attributes,
                             const TStunTransaction& id = Id) {
  std::vector<uint8_t> body;
  for (const TAttribute& a : attributes) {
    Put16(body, a.Type);
    Put16(body, static_cast<uint16_t>(a.Value.size()));
    body.insert(body.end(), a.Value.begin(), a.Value.end());
    body.resize((body.size() + 3) & ~size_t(3), 0);
  }
  std::vector<uint8_t> m;
  Put16(m, type);
  Put16(m, static_cast<uint16_t>(body.size()));
  Put32(m, Cookie);
  m.insert(m.end(), id.begin(), id.end());
  m.insert(m.end(), body.begin(), body.end());
  return m;
}

constexpr uint32_t Seen = 0xCB007107;  // 203.0.113.7
const TAttribute XorSeen{0x0020, AddressValue(Seen, 27001, true)};
const TAttribute PlainOther{0x0001, AddressValue(0xC6336401, 1, false)};  // 198.51.100.1
}  // namespace

TEST(StunMessage, TheRequestIsABareBindingOfItsTransaction) {
  const std::vector<uint8_t> r = StunBindingRequest(Id);
  std::vector<uint8_t> expected = {0x00, 0x01, 0x00, 0x00, 0x21, 0x12, 0xA4, 0x42};
  expected.insert(expected.end(), Id.begin(), Id.end());
  EXPECT_EQ(r, expected);
}

// Only a whole binding success of our transaction gives an address; XOR-MAPPED-ADDRESS wins
// over the older MAPPED-ADDRESS, whichever comes first.
TEST(StunMessage, OnlyAWholeSuccessOfTheTransactionGivesTheAddress) {
  const TAttribute software{0x8022, {'c', 'o', 't', 'u', 'r', 'n'}};  // padded to 8
  TStunTransaction other = Id;
  other[11] ^= 1;
  std::vector<uint8_t> cut = Message(0x0101, {XorSeen});
  cut.pop_back();
  std::vector<uint8_t> headOnly = Message(0x0101, {});
  headOnly.resize(12);
  std::vector<uint8_t> overlong = Message(0x0101, {XorSeen});
  overlong[3] += 4;  // an attribute's worth more than the datagram holds
  const struct {
    const char* What;
    std::vector<uint8_t> Bytes;
    uint32_t Address;  // host order; 0: nothing
    uint16_t Port;
  } cases[] = {
      {"xor-mapped", Message(0x0101, {XorSeen}), Seen, 27001},
      {"after a padded attribute", Message(0x0101, {software, XorSeen}), Seen, 27001},
      {"xor-mapped wins", Message(0x0101, {PlainOther, XorSeen}), Seen, 27001},
      {"mapped alone", Message(0x0101, {PlainOther}), 0xC6336401, 1},
      {"an error answer", Message(0x0111, {XorSeen}), 0, 0},
      {"another transaction", Message(0x0101, {XorSeen}, other), 0, 0},
      {"no address", Message(0x0101, {software}), 0, 0},
      {"IPv6 only", Message(0x0101, {{0x0020, AddressValue(Seen, 1, true, 2)}}), 0, 0},
      {"cut short", cut, 0, 0},
      {"longer than it is", overlong, 0, 0},
      {"a header only", headOnly, 0, 0},
  };
  for (const auto& c : cases) {
    const auto mapped = ParseStunBindingSuccess(c.Bytes.data(), c.Bytes.size(), Id);
    ASSERT_EQ(mapped.has_value(), c.Address != 0) << c.What;
    if (!mapped) continue;
    EXPECT_EQ(ntohl(mapped->Address), c.Address) << c.What;
    EXPECT_EQ(mapped->Port, c.Port) << c.What;
  }
}

namespace {
// A STUN server on loopback: it answers each request after the first `ignore` with the
// address it saw, having first sent a forged answer from another socket.
class TLoopbackStun {
 public:
  explicit TLoopbackStun(int ignore) : ignore_(ignore) {
    socket_ = Bound(&port_);
    forger_ = Bound(nullptr);
    thread_ = std::thread([this] { Serve(); });
  }
  ~TLoopbackStun() {
    stop_ = true;
    thread_.join();
    close(socket_);
    close(forger_);
  }
  std::string Name() const { return "127.0.0.1:" + std::to_string(port_); }
  int Requests() const { return requests_; }

 private:
  static int Bound(uint16_t* port) {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at);
    socklen_t size = sizeof at;
    getsockname(s, reinterpret_cast<sockaddr*>(&at), &size);
    if (port) *port = ntohs(at.sin_port);
    timeval wait{0, 20000};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    return s;
  }
  void Serve() {
    while (!stop_) {
      uint8_t in[64];
      sockaddr_in from{};
      socklen_t size = sizeof from;
      const ssize_t n =
          recvfrom(socket_, in, sizeof in, 0, reinterpret_cast<sockaddr*>(&from), &size);
      if (n != 20) continue;
      TStunTransaction id;
      std::copy(in + 8, in + 20, id.begin());
      const std::vector<uint8_t> forged =
          Message(0x0101, {{0x0020, AddressValue(0x01020304, 1, true)}}, id);
      sendto(forger_, forged.data(), forged.size(), 0, reinterpret_cast<sockaddr*>(&from), size);
      if (requests_++ < ignore_) continue;
      const std::vector<uint8_t> answer = Message(
          0x0101, {{0x0020, AddressValue(ntohl(from.sin_addr.s_addr), ntohs(from.sin_port), true)}},
          id);
      sendto(socket_, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from), size);
    }
  }
  int ignore_;
  int socket_ = -1, forger_ = -1;
  uint16_t port_ = 0;
  std::atomic<int> requests_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
}  // namespace

// A lost request is sent again within the budget; an answer from anywhere but the server is
// no answer; a server that never answers, or a name that is none, gives no address.
TEST(StunExchange, AsksAgainAndTrustsOnlyTheServer) {
  {
    TLoopbackStun server(1);
    EXPECT_EQ(ntohl(AskStunServer(server.Name(), std::chrono::milliseconds(2000))),
              INADDR_LOOPBACK);
    EXPECT_EQ(server.Requests(), 2);
  }
  {
    TLoopbackStun silent(1000);
    EXPECT_EQ(AskStunServer(silent.Name(), std::chrono::milliseconds(600)), 0u);
    EXPECT_GE(silent.Requests(), 2) << "sent again while no answer came";
  }
  EXPECT_EQ(AskStunServer("127.0.0.1:0", std::chrono::milliseconds(100)), 0u);
  EXPECT_EQ(AskStunServer("", std::chrono::milliseconds(100)), 0u);
}

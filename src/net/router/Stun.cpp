/*
 * Asks a STUN server which address it sees this machine's datagrams come from. The query resolves
 * the server, then alternates between sending one fixed request and listening for a short while,
 * until an answer parses or the budget ends. Datagrams from elsewhere, or that do not parse as the
 * answer, are dropped without ending the wait. Failures of every kind come out as address 0.
 */
#include "net/router/Stun.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "net/router/InternetAddress.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr uint32_t MagicCookie = 0x2112A442;
constexpr uint16_t BindingRequest = 0x0001, BindingSuccess = 0x0101;
constexpr uint16_t MappedAddress = 0x0001, XorMappedAddress = 0x0020;
// Type (2 bytes), length (2), cookie (4) and transaction (12).
constexpr size_t HeaderBytes = 20;
constexpr uint8_t FamilyIpv4 = 0x01;
// The request goes again after this long without an answer (lost on the way).
constexpr auto ResendEvery = std::chrono::milliseconds(250);

// Reading byte by byte works at any alignment and on either host byte order.
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
uint32_t Be32(const uint8_t* p) { return uint32_t(Be16(p)) << 16 | Be16(p + 2); }

// An IPv4 address attribute's value; `xored` undoes XOR-MAPPED-ADDRESS's mask.
std::optional<TStunMapped> AddressOf(const uint8_t* value, size_t size, bool xored) {
  // The value is a reserved byte, the family, a 2-byte port and a 4-byte address; the size is
  // tested first so that value[1] exists.
  if (size != 8 || value[1] != FamilyIpv4) return std::nullopt;
  uint16_t port = Be16(value + 2);
  uint32_t address = Be32(value + 4);
  if (xored) {
    // The port is masked with the cookie's upper half, 0x2112: port 27000 (0x6978) travels as
    // 0x486A.
    port ^= static_cast<uint16_t>(MagicCookie >> 16);
    address ^= MagicCookie;
  }
  return TStunMapped{htonl(address), port};
}

// A fresh transaction, unguessable enough that a stray datagram does not pass for the answer.
TStunTransaction NewTransaction() {
  std::random_device random;
  TStunTransaction id;
  for (uint8_t& b : id) b = static_cast<uint8_t>(random());
  return id;
}

// The server's UDP address; nullopt when the text or the name is no good.
std::optional<sockaddr_in> ResolveServer(const std::string& server) {
  std::string host;
  uint16_t port = StunPort;
  if (!SplitHostAndPort(server, host, port).empty()) return std::nullopt;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  // Copied out because freeaddrinfo releases the list it points into. The lookup was given no
  // service, so the port is filled in afterwards.
  sockaddr_in to = *reinterpret_cast<sockaddr_in*>(found->ai_addr);
  freeaddrinfo(found);
  to.sin_port = htons(port);
  return to;
}

// Reads the socket until `until` for the server's answer to the transaction; its address, or 0.
uint32_t AwaitAnswer(int s, const sockaddr_in& server, const TStunTransaction& id,
                     Clock::time_point until) {
  for (;;) {
    // Rounded up, so a last fraction of a millisecond still waits in poll instead of spinning with
    // a zero timeout.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return 0;
    pollfd wait{s, POLLIN, 0};
    if (poll(&wait, 1, static_cast<int>(left)) <= 0) continue;
    uint8_t answer[548];
    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    const ssize_t n =
        recvfrom(s, answer, sizeof answer, 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
    if (n <= 0 || from.sin_addr.s_addr != server.sin_addr.s_addr ||
        from.sin_port != server.sin_port)
      continue;  // only the server's own answer counts
    if (auto mapped = ParseStunBindingSuccess(answer, static_cast<size_t>(n), id))
      return mapped->Address;
  }
}
}  // namespace

std::vector<uint8_t> StunBindingRequest(const TStunTransaction& id) {
  std::vector<uint8_t> m(HeaderBytes, 0);  // no attributes: the length stays 0
  m[1] = BindingRequest;
  // Most significant byte first: 0x21, 0x12, 0xA4, 0x42 go into bytes 4 to 7.
  for (int i = 0; i < 4; ++i) m[4 + i] = static_cast<uint8_t>(MagicCookie >> (24 - 8 * i));
  std::copy(id.begin(), id.end(), m.begin() + 8);
  return m;
}

std::optional<TStunMapped> ParseStunBindingSuccess(const uint8_t* data, size_t size,
                                                   const TStunTransaction& id) {
  if (size < HeaderBytes || Be16(data) != BindingSuccess || Be32(data + 4) != MagicCookie ||
      std::memcmp(data + 8, id.data(), id.size()) != 0)
    return std::nullopt;
  const size_t length = Be16(data + 2);
  // The stated length has to account for the whole datagram, so cut-off or overlong ones are
  // refused.
  if (length % 4 != 0 || HeaderBytes + length != size) return std::nullopt;
  std::optional<TStunMapped> plain, xored;
  for (size_t at = HeaderBytes; at + 4 <= size;) {
    const uint16_t type = Be16(data + at), bytes = Be16(data + at + 2);
    // Values are padded to 4 bytes: one of 5 bytes takes 8, so the next attribute starts 12 bytes
    // on. Checking the padded end before the value is read keeps AddressOf inside the datagram.
    const size_t next = at + 4 + ((bytes + 3u) & ~3u);
    if (next > size) return std::nullopt;
    if (type == XorMappedAddress && !xored) xored = AddressOf(data + at + 4, bytes, true);
    if (type == MappedAddress && !plain) plain = AddressOf(data + at + 4, bytes, false);
    at = next;
  }
  // The masked form wins because some NATs rewrite plain addresses they find in a payload.
  return xored ? xored : plain;
}

uint32_t AskStunServer(const std::string& server, std::chrono::milliseconds budget) {
  // Taken before the name lookup, so time spent resolving counts against the budget.
  const Clock::time_point until = Clock::now() + budget;
  const std::optional<sockaddr_in> to = ResolveServer(server);
  if (!to) return 0;
  const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) return 0;
  // Shared by all resends, so a late answer to an earlier request is still accepted.
  const TStunTransaction id = NewTransaction();
  const std::vector<uint8_t> request = StunBindingRequest(id);
  uint32_t address = 0;
  while (!address && Clock::now() < until) {
    sendto(s, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&*to),
           sizeof *to);
    // Each round listens for 250 ms at most, or for what is left: a budget of 1000 ms allows about
    // four requests.
    address = AwaitAnswer(s, *to, id, std::min(until, Clock::now() + ResendEvery));
  }
  close(s);
  return address;
}

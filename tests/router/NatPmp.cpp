// The NAT-PMP way against a small router on loopback, one that is slow to answer: it answers
// the address request twice (once more for libnatpmp's resend), so a late answer of the wrong
// kind waits in the socket when the mapping's answer is read.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "net/router/RouterProtocol.h"
#include "support/NetworkOrder.h"

namespace {
constexpr uint16_t NatPmpPort = 5351;        // where every NAT-PMP router listens
constexpr uint32_t RouterSays = 0xCB007107;  // 203.0.113.7

// A router on an address of 127.0.0.0/8 of its own (the port is fixed), answering one address
// request twice and one mapping request with `result`, at router port `mapped`.
class TSlowRouter {
 public:
  TSlowRouter(uint16_t result, uint16_t mapped) {
    std::mt19937 pick(std::random_device{}());
    for (int tries = 0; tries < 20 && socket_ < 0; ++tries) {
      const uint32_t host = 0x7F000000u | (pick() % 0xFFFFFEu + 1);
      const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
      sockaddr_in at{AF_INET, htons(NatPmpPort), {htonl(host)}, {}};
      if (::bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0) {
        socket_ = s, address_ = at.sin_addr.s_addr;
      } else {
        ::close(s);
      }
    }
    timeval wait{3, 0};  // a router asked nothing ends the thread
    setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    thread_ = std::thread([this, result, mapped] { Serve(result, mapped); });
  }
  ~TSlowRouter() {
    thread_.join();
    ::close(socket_);
  }
  uint32_t Address() const { return address_; }

 private:
  void Serve(uint16_t result, uint16_t mapped) {
    for (int answered = 0; answered < 2;) {
      uint8_t in[16];
      sockaddr_in from{};
      socklen_t size = sizeof from;
      const ssize_t n =
          recvfrom(socket_, in, sizeof in, 0, reinterpret_cast<sockaddr*>(&from), &size);
      if (n < 2) return;
      std::vector<uint8_t> out = {0, static_cast<uint8_t>(128 + in[1])};
      Put16(out, in[1] == 0 ? 0 : result);
      Put32(out, 1000);  // seconds since the router started
      if (in[1] == 0) {
        Put32(out, RouterSays);
        Send(out, from);  // the answer to a resend that never came in time
      } else {
        out.insert(out.end(), in + 4, in + 6);  // the private port
        Put16(out, mapped);
        out.insert(out.end(), in + 8, in + 12);  // the lease
      }
      Send(out, from);
      ++answered;
    }
  }
  void Send(const std::vector<uint8_t>& m, const sockaddr_in& to) {
    sendto(socket_, m.data(), m.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  }

  int socket_ = -1;
  uint32_t address_ = 0;
  std::thread thread_;
};
}  // namespace

// The mapping's own answer decides: a refusal refuses, an agreement gives the router's port,
// whatever late answer to the address request came before it.
TEST(NatPmp, AnswersAnotherRequestLateAndTheMappingsOwnAnswerCounts) {
  const struct {
    const char* What;
    uint16_t Result, Mapped, Port;
  } cases[] = {
      {"refused", 2, 0, 0},
      {"opened at the router's own port", 0, 27001, 27001},
  };
  for (const auto& c : cases) {
    TSlowRouter router(c.Result, c.Mapped);
    ASSERT_NE(router.Address(), 0u) << "no free loopback address for the router";
    const auto way = NewNatPmpProtocol(router.Address());
    EXPECT_EQ(way->Map(26410, 3600, std::chrono::milliseconds(2000)), c.Port) << c.What;
    EXPECT_EQ(way->ExternalAddress(), htonl(RouterSays)) << c.What;
  }
}

// The texts that tell where friends on the internet join, and the address text they type.
#include "net/router/InternetAddress.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
using S = TInternetState::TStage;

// The result is in network byte order, as inet_pton stores it, so it can go straight into a
// state's Address.
uint32_t Address(const char* dotted) {
  in_addr a{};
  inet_pton(AF_INET, dotted, &a);
  return a.s_addr;
}

// A null address gives Address 0 and an empty AddressFrom together, the pair the log rows show as
// address=unknown. Way is filled for Opened alone.
TInternetState State(S stage, const char* address, uint16_t port = GamePort) {
  TInternetState s;
  s.Stage = stage;
  s.Port = port;
  s.Address = address ? Address(address) : 0;
  s.Way = stage == S::Opened ? "UPnP" : "";
  s.AddressFrom = address ? "router" : "";
  return s;
}
}  // namespace

// The line says where friends join, with the port only off the default, and plainly when the
// router did not open the port; the address to copy is what --host takes.
TEST(InternetText, SaysWhereFriendsJoinOrThatThePortIsShut) {
  const struct {
    TInternetState State;
    const char* Line;
    const char* Join;
    const char* Log;
  } cases[] = {
      {State(S::Opened, "203.0.113.7"), "Friends on the internet join at 203.0.113.7",
       "203.0.113.7", "port=26410 opened by=UPnP address=203.0.113.7 from=router"},
      {State(S::Opened, "203.0.113.7", 27001),
       "Friends on the internet join at 203.0.113.7 port 27001", "203.0.113.7:27001",
       "port=27001 opened by=UPnP address=203.0.113.7 from=router"},
      {State(S::Opened, nullptr),
       "The router opened UDP port 26410 but did not say its internet address", "",
       "port=26410 opened by=UPnP address=unknown"},
      {State(S::Refused, "203.0.113.7"),
       "The router did not open UDP port 26410: open it by hand, then friends on the internet "
       "join at 203.0.113.7",
       "203.0.113.7", "port=26410 refused address=203.0.113.7 from=router"},
      {State(S::Refused, nullptr),
       "The router did not open UDP port 26410: open it by hand for the internet", "",
       "port=26410 refused address=unknown"},
      {State(S::Asking, nullptr),
       "Asking the router to open UDP port 26410 for friends on the internet...", "",
       "port=26410 asking"},
      {State(S::Closed, "203.0.113.7"), "", "203.0.113.7", "port=26410 closed"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InternetLine(c.State), c.Line) << c.Log;
    EXPECT_EQ(JoinAddress(c.State), c.Join) << c.Log;
    EXPECT_EQ(InternetLogText(c.State), c.Log);
  }
}

TEST(InternetText, AddressesNoFriendCanReachAreKnown) {
  for (const char* a : {"10.1.2.3", "172.16.0.1", "172.31.255.255", "192.168.1.1", "100.64.0.1",
                        "127.0.0.1", "169.254.9.9", "0.0.0.0", "224.0.0.1", "255.255.255.255"})
    EXPECT_TRUE(IsUnreachableFromInternet(Address(a))) << a;
  for (const char* a : {"203.0.113.7", "172.32.0.1", "100.128.0.1", "192.0.3.1", "8.8.8.8"})
    EXPECT_FALSE(IsUnreachableFromInternet(Address(a))) << a;
}

TEST(InternetText, AnAddressWithOrWithoutAPort) {
  // 65535 is the highest port taken; 0 and 65536 fall just outside the range on either side. A
  // second colon, as in a:b:1, is an error and not a longer host name.
  const struct {
    const char* Text;
    const char* Host;  // nullptr: an error
    uint16_t Port;
  } cases[] = {
      {"203.0.113.7", "203.0.113.7", 1234},  // the port as it was
      {"203.0.113.7:27001", "203.0.113.7", 27001},
      {"game.example.org:65535", "game.example.org", 65535},
      {"203.0.113.7:0", nullptr, 0},
      {"203.0.113.7:65536", nullptr, 0},
      {"203.0.113.7:", nullptr, 0},
      {"203.0.113.7:27x", nullptr, 0},
      {":27001", nullptr, 0},
      {"", nullptr, 0},
      {"a:b:1", nullptr, 0},
  };
  for (const auto& c : cases) {
    // Both outputs start with marker values in each row, so a failed split that wrote to either
    // shows up: after an error they must still be "kept" and 1234. A text without a port sets the
    // host and leaves 1234.
    std::string host = "kept";
    uint16_t port = 1234;
    const std::string error = SplitHostAndPort(c.Text, host, port);
    EXPECT_EQ(error.empty(), c.Host != nullptr) << c.Text << ": " << error;
    EXPECT_EQ(host, c.Host ? c.Host : "kept") << c.Text;
    EXPECT_EQ(port, c.Host ? c.Port : 1234) << c.Text;
  }
}

// Only a socket other machines can reach asks the router: not loopback, not none.
TEST(InternetText, OnlyASocketBeyondLoopbackHasAPortToOpen) {
  // Both addresses are put in network order here, so each can be stored in s_addr and compared
  // again below without converting.
  for (const uint32_t at : {htonl(INADDR_LOOPBACK), htonl(INADDR_ANY)}) {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = at;
    // The port was left at zero, so the system picks a free one and the test cannot clash with a
    // port in use; getsockname then reads back which it was.
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t size = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
    // The expected port is converted to host order, since sin_port holds it in network order. The
    // loopback socket has a real port as well, but must give 0.
    EXPECT_EQ(PortOpenBeyondThisMachine(s), at == htonl(INADDR_ANY) ? ntohs(a.sin_port) : 0);
    close(s);
  }
  EXPECT_EQ(PortOpenBeyondThisMachine(-1), 0);
}

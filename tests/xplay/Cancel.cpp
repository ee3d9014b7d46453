// Joining a host that does not answer, on a desktop: the window goes on painting while the
// join waits, and the progress dialog's Cancel ends the join at once, with no box after it.
#include <enet/enet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <thread>
#include <utility>

#include "net/enet/Discovery.h"
#include "xplay/XPlayFixture.h"

namespace {
// Whom the join finds at the game port.
enum class THost {
  None,       // nobody: the search runs until it gives up
  Silent,     // a socket that answers the search and nothing else: the connection waits
  Unwelcome,  // an ENet host that answers the search and lets the peer in, but never says
              // welcome to its hello: the greeting waits
};

// A fake host of the session "Silent" on loopback, on a thread of the test, until it goes.
class TFakeHost {
 public:
  TFakeHost(THost kind, uint16_t port) : kind_(kind), port_(port) {
    if (kind == THost::Silent) socket_ = Bound();
    if (kind == THost::Unwelcome) {
      enet_initialize();
      ENetAddress at{htonl(INADDR_LOOPBACK), port};
      host_ = enet_host_create(&at, 4, 1, 0, 0);
      if (host_) host_->intercept = Intercept;
    }
    if (kind != THost::None) thread_ = std::thread([this] { Serve(); });
  }
  ~TFakeHost() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (socket_ >= 0) close(socket_);
    if (host_) enet_host_destroy(host_);
  }
  bool Up() const { return kind_ == THost::None || socket_ >= 0 || host_; }
  // The joining machine has gone past the search: it speaks ENet to the fake now.
  bool Reached() const { return kind_ == THost::None || reached_; }
  void Forget() { reached_ = false; }

 private:
  int Bound() const {
    int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = htons(port_);
    if (bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) close(s), s = -1;
    return s;
  }
  // The answer to a search, sent back to the loopback address that asked.
  static std::vector<uint8_t> Answer() { return DiscoveryReply("Silent", "Fake", 1); }
  static int Intercept(ENetHost* host, ENetEvent*) {
    if (!IsDiscoveryRequest(host->receivedData, host->receivedDataLength)) return 0;
    std::vector<uint8_t> reply = Answer();
    ENetBuffer buffer{reply.data(), reply.size()};
    if ((ntohl(host->receivedAddress.host) >> 24) == 127)
      enet_socket_send(host->socket, &host->receivedAddress, &buffer, 1);
    return 1;
  }
  void Serve() {
    while (!stop_) {
      if (host_) {
        ENetEvent e;
        if (enet_host_service(host_, &e, 20) > 0 && e.type == ENET_EVENT_TYPE_CONNECT)
          reached_ = true;
        if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);  // the hello
        continue;
      }
      pollfd p{socket_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      uint8_t d[2048];
      sockaddr_in from{};
      socklen_t n = sizeof from;
      const ssize_t got = recvfrom(socket_, d, sizeof d, 0, reinterpret_cast<sockaddr*>(&from), &n);
      if (got <= 0 || (ntohl(from.sin_addr.s_addr) >> 24) != 127) continue;
      if (!IsDiscoveryRequest(d, static_cast<size_t>(got))) {
        reached_ = true;  // ENet's connect, never answered
        continue;
      }
      std::vector<uint8_t> reply = Answer();
      sendto(socket_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), n);
    }
  }

  THost kind_;
  uint16_t port_;
  int socket_ = -1;
  ENetHost* host_ = nullptr;
  std::atomic<bool> stop_{false}, reached_{false};
  std::thread thread_;
};

// The cases' names.
std::string HostName(const ::testing::TestParamInfo<THost>& info) {
  static const char* const names[] = {"NoHost", "AnswersTheSearchOnly", "NeverWelcomes"};
  return names[static_cast<int>(info.param)];
}
}  // namespace

class XPlayCancel : public XPlay, public ::testing::WithParamInterface<THost> {
 protected:
  enum class TLook { Painted, NotPainted, JoinOver };

  // Joins the fake through the Connect dialog and waits until the join is past the search and
  // its progress dialog is steady; the progress dialog's X id, or "" when it did not come.
  static std::string JoinUntilItWaits(const TGameCopy& bob, const TFakeHost& fake) {
    const std::string wizard = ConnectThroughWizard(bob, false, "Silent", "Bob");
    if (wizard.empty()) return "";
    if (!WaitFor([&] { return bob.ActiveWindow() != wizard && bob.ActiveTitle() == "Connect"; },
                 3000))
      return "";
    const std::string progress = bob.ActiveWindow();
    if (!WaitFor([&] { return fake.Reached(); }, 3000)) return "";
    // on a busy machine the progress dialog may still change a while after the search
    TPicture before = bob.Window();
    WaitFor(
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          const TPicture now = bob.Window();
          return std::exchange(before, now).DifferentPixels(now) == 0;
        },
        3000);
    return progress;
  }

  // A window put over the game's and taken away again while the join waits: whether the game
  // painted what it uncovered, or the join ended before the look did.
  TLook LookUnderACover(const TGameCopy& bob, const std::string& progress) {
    const auto waiting = [&] {
      const std::string shown =
          bob.Display().Run("xdotool search --onlyvisible --name '^Connect$'");
      return shown.find(progress) != std::string::npos;
    };
    const TPicture before = bob.Window();
    TProcess cover({"/usr/bin/env", "DISPLAY=" + bob.Display().Name(), "xev", "-geometry",
                    bob.WindowPlace(), "-name", "cover"},
                   (dir_ / "cover.log").string());
    // on top, as a window the player clicks: a window manager may map a new one beneath
    const bool covered = WaitFor(
        [&] {
          bob.Display().Run("xdotool search --onlyvisible --name '^cover$' windowactivate --sync");
          return bob.Window().DifferentPixels(before) > 1000;
        },
        3000);
    cover.Stop(2000);
    if (!waiting()) return TLook::JoinOver;
    EXPECT_TRUE(covered) << "the cover came over the game's window";
    bool over = false;
    TPicture now;
    const bool painted = WaitFor(
        [&] { return (now = bob.Window()).DifferentPixels(before) == 0 || (over = !waiting()); },
        3000);
    if (!painted) before.Save(dir_ / "before.ppm"), now.Save(dir_ / "uncovered.ppm");
    return over ? TLook::JoinOver : painted ? TLook::Painted : TLook::NotPainted;
  }
};

TEST_P(XPlayCancel, TheJoinsCancelWorksAtOnceAndTheWindowPaintsMeanwhile) {
  TFakeHost fake(GetParam(), port_);
  ASSERT_TRUE(fake.Up());
  TGameCopy& bob = Machine("Bob");
  ASSERT_TRUE(bob.Start(port_));
  // The join gives up on its own after a few seconds; on a busy machine the look below can
  // outlast that, and then the join is tried again.
  std::string progress;
  for (int attempt = 1;; ++attempt) {
    fake.Forget();
    progress = JoinUntilItWaits(bob, fake);
    ASSERT_NE(progress, "") << "the join's progress dialog took the place of the Connect dialog";
    if (GetParam() == THost::None) break;  // the search alone is over too soon to look
    const TLook look = LookUnderACover(bob, progress);
    if (look == TLook::Painted) break;
    ASSERT_EQ(look, TLook::JoinOver) << "the game painted its window again while the join waits";
    ASSERT_LT(attempt, 3) << "the join outlasted the look in none of three tries";
    ASSERT_TRUE(bob.DismissNotice()) << "the join's failure came as a box";
  }

  const auto pressed = std::chrono::steady_clock::now();
  bob.Keys("Escape");  // the progress dialog's Cancel
  const bool gone = WaitFor(
      [&] { return bob.Display().Run("xdotool search --onlyvisible --name '^Connect$'").empty(); },
      3000);
  const long long ms = MsSince(pressed);
  EXPECT_TRUE(gone);
  EXPECT_LT(ms, 500) << "Cancel ended the join at once";
  std::printf("xplay: Cancel closed the join's progress in %lld ms\n", ms);
  // The join's own time (the search's 1.5 s, the handshake's 3 s) runs out with no word.
  std::this_thread::sleep_for(std::chrono::milliseconds(3500));
  EXPECT_TRUE(bob.MainWindowActive()) << "no box after Cancel: " << bob.ActiveTitle();
  EXPECT_EQ(bob.Title(), "OrbaFulm") << "no role, no session";
}

INSTANTIATE_TEST_SUITE_P(Hosts, XPlayCancel,
                         ::testing::Values(THost::None, THost::Silent, THost::Unwelcome), HostName);

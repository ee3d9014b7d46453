// The port opener's course with stand-ins for the router's ways and the STUN server: which way
// opens, which address is given, the lease renewed, the mapping taken back, the budget kept.
#include "net/router/PortOpener.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <atomic>

namespace {
using S = TInternetState::TStage;
using namespace std::chrono_literals;

// What a stand-in did, kept past the opener that owned it.
struct TLog {
  std::atomic<int> Maps{0}, Unmaps{0};
  std::atomic<uint16_t> Unmapped{0};
  std::atomic<int64_t> LastBudgetMs{-1};
};

class TFakeWay : public IRouterProtocol {
 public:
  TFakeWay(std::string name, uint16_t answer, uint32_t external, TLog& log,
           std::chrono::milliseconds takes = 0ms)
      : name_(std::move(name)), answer_(answer), external_(external), log_(log), takes_(takes) {}
  std::string Name() const override { return name_; }
  uint16_t Map(uint16_t, uint32_t, std::chrono::milliseconds budget) override {
    ++log_.Maps;
    log_.LastBudgetMs = budget.count();
    std::this_thread::sleep_for(std::min(takes_, budget));
    return answer_;
  }
  uint32_t ExternalAddress() const override { return external_; }
  void Unmap(uint16_t port) override {
    ++log_.Unmaps;
    log_.Unmapped = port;
  }

 private:
  std::string name_;
  uint16_t answer_;
  uint32_t external_;
  TLog& log_;
  std::chrono::milliseconds takes_;
};

uint32_t Address(const char* dotted) {
  in_addr a{};
  inet_pton(AF_INET, dotted, &a);
  return a.s_addr;
}

// Waits (at most 5 s) until the opener's state is past asking.
TInternetState Settled(const TPortOpener& opener) {
  for (int i = 0; i < 500 && opener.State().Stage == S::Asking; ++i)
    std::this_thread::sleep_for(10ms);
  return opener.State();
}

TPortRequest Request(std::string stun = "") {
  TPortRequest r;
  r.StunServer = std::move(stun);
  return r;
}
}  // namespace

// The first way that agrees opens the port, at the router's port it names; the router's
// address is given unless no friend can reach it, then the STUN server's; the way that opened
// takes the mapping back at the end, and no other; each way is asked once.
TEST(PortOpener, TheFirstWayThatAgreesOpensAndTakesItBack) {
  const struct {
    const char* What;
    uint16_t FirstAnswer, SecondAnswer;
    const char* RouterSays;
    const char* StunServer;
    S Stage;
    const char* Way;
    uint16_t Port;
    const char* Address;  // nullptr: unknown
    const char* From;
  } cases[] = {
      {"UPnP opens", 26410, 0, "203.0.113.7", "", S::Opened, "first", 26410, "203.0.113.7",
       "router"},
      {"NAT-PMP opens at its own port", 0, 26999, "203.0.113.7", "", S::Opened, "second", 26999,
       "203.0.113.7", "router"},
      {"behind a second router", 26410, 0, "10.0.0.5", "stun.example", S::Opened, "first", 26410,
       "198.51.100.9", "STUN"},
      {"a private address and no STUN", 26410, 0, "10.0.0.5", "", S::Opened, "first", 26410,
       nullptr, ""},
      {"both say no", 0, 0, "203.0.113.7", "stun.example", S::Refused, "", 26410, "198.51.100.9",
       "STUN"},
      {"both say no, no STUN", 0, 0, "203.0.113.7", "", S::Refused, "", 26410, nullptr, ""},
  };
  for (const auto& c : cases) {
    TLog first, second;
    std::vector<S> seen;
    std::mutex seenMutex;
    std::string stunAsked;
    {
      TPortOpener opener(
          Request(c.StunServer),
          [&](const TInternetState& s) {
            std::lock_guard lock(seenMutex);
            seen.push_back(s.Stage);
          },
          [&] {
            std::vector<std::unique_ptr<IRouterProtocol>> ways;
            ways.push_back(
                std::make_unique<TFakeWay>("first", c.FirstAnswer, Address(c.RouterSays), first));
            ways.push_back(std::make_unique<TFakeWay>("second", c.SecondAnswer,
                                                      Address(c.RouterSays), second));
            return ways;
          },
          [&](const std::string& server, std::chrono::milliseconds) {
            stunAsked = server;
            return Address("198.51.100.9");
          });
      const TInternetState s = Settled(opener);
      EXPECT_EQ(s.Stage, c.Stage) << c.What;
      EXPECT_EQ(s.Way, c.Way) << c.What;
      EXPECT_EQ(s.Port, c.Port) << c.What;
      EXPECT_EQ(s.Address, c.Address ? Address(c.Address) : 0u) << c.What;
      EXPECT_EQ(s.AddressFrom, c.From) << c.What;
      std::this_thread::sleep_for(100ms);  // a refusal stands: the router is not asked again
    }
    EXPECT_EQ(first.Unmaps + second.Unmaps, c.Stage == S::Opened ? 1 : 0) << c.What;
    EXPECT_EQ((c.FirstAnswer ? first : second).Unmaps, c.Stage == S::Opened ? 1 : 0) << c.What;
    if (c.Stage == S::Opened) {
      EXPECT_EQ((c.FirstAnswer ? first : second).Unmapped, c.Port) << c.What;
    }
    EXPECT_EQ(first.Maps, 1) << c.What;
    EXPECT_EQ(second.Maps, c.FirstAnswer ? 0 : 1) << c.What << ": asked on after the first agreed";
    EXPECT_EQ(stunAsked.empty(), std::string(c.From) != "STUN") << c.What;
    EXPECT_EQ(seen, (std::vector<S>{S::Asking, c.Stage, S::Closed})) << c.What;
  }
}

// A way that uses up the budget leaves none for the next, which is not asked: a router that
// does not answer costs the budget and no more. The next way gets only what is left.
TEST(PortOpener, TheWaysShareOneBudget) {
  for (const auto takes : {300ms, 100ms}) {
    TLog slow, next;
    TPortRequest request = Request();
    request.Budget = 300ms;
    TPortOpener opener(request, {}, [&] {
      std::vector<std::unique_ptr<IRouterProtocol>> ways;
      ways.push_back(std::make_unique<TFakeWay>("slow", 0, 0, slow, takes));
      ways.push_back(std::make_unique<TFakeWay>("next", 0, 0, next));
      return ways;
    });
    EXPECT_EQ(Settled(opener).Stage, S::Refused);
    EXPECT_NEAR(slow.LastBudgetMs, 300, 20) << "the first way may use all of it";
    if (takes == 300ms) {
      EXPECT_EQ(next.Maps, 0);
    } else {
      EXPECT_LE(next.LastBudgetMs, 200);
    }
  }
}

// The lease is renewed while the session lasts, and the mapping taken back at its end.
TEST(PortOpener, RenewsTheLeaseUntilStopped) {
  TLog log;
  TPortRequest request = Request();
  request.LeaseSeconds = 1;  // renewed every half second
  auto opener = std::make_unique<TPortOpener>(request, nullptr, [&] {
    std::vector<std::unique_ptr<IRouterProtocol>> ways;
    ways.push_back(std::make_unique<TFakeWay>("way", 26410, Address("203.0.113.7"), log));
    return ways;
  });
  for (int i = 0; i < 500 && log.Maps < 3; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_GE(log.Maps, 3) << "the first request and two renewals";
  EXPECT_EQ(log.Unmaps, 0);
  opener->Stop();
  for (int i = 0; i < 500 && !opener->Ended(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(opener->Ended());
  EXPECT_EQ(log.Unmaps, 1);
  EXPECT_EQ(opener->State().Stage, S::Closed);
}

// Hosting ends without waiting for a router still being asked; the keeper remembers what the
// last opening found, and a new hosting asks again.
TEST(PortKeeper, LetsGoWithoutWaitingAndRemembers) {
  TLog quick, slow;
  std::atomic<bool> slowNext{false};
  TPortKeeper keeper([&] {
    std::vector<std::unique_ptr<IRouterProtocol>> ways;
    if (slowNext)
      ways.push_back(std::make_unique<TFakeWay>("slow", 26410, 0, slow, 1000ms));
    else
      ways.push_back(std::make_unique<TFakeWay>("quick", 26410, Address("203.0.113.7"), quick));
    return ways;
  });
  EXPECT_EQ(keeper.Last().Stage, S::Closed);
  keeper.Follow(false, Request());
  EXPECT_FALSE(keeper.Holding());
  keeper.Follow(true, Request());
  EXPECT_TRUE(keeper.Holding());
  for (int i = 0; i < 500 && keeper.Last().Stage == S::Asking; ++i)
    std::this_thread::sleep_for(10ms);
  keeper.Follow(false, Request());
  EXPECT_FALSE(keeper.Holding());
  EXPECT_EQ(JoinAddress(keeper.Last()), "203.0.113.7") << "remembered for the Connect dialog";

  slowNext = true;
  keeper.Follow(true, Request());
  for (int i = 0; i < 500 && slow.Maps == 0; ++i) std::this_thread::sleep_for(10ms);
  keeper.Follow(false, Request());
  EXPECT_EQ(slow.Unmaps, 0) << "let go while the router was still being asked";
  EXPECT_EQ(keeper.Last().Stage, S::Asking);
  EXPECT_EQ(quick.Unmaps, 1);
}

// The server's port on the router across rereads of its file, with a stand-in for the router.
#include "server/RouterPort.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {
using namespace std::chrono_literals;

// What the stand-in router was asked.
struct TAsked {
  std::atomic<int> Maps{0}, Unmaps{0};
  std::atomic<uint32_t> Lease{0};
};

class TStandInRouter : public IRouterProtocol {
 public:
  explicit TStandInRouter(TAsked& asked) : asked_(asked) {}
  std::string Name() const override { return "stand-in"; }
  uint16_t Map(uint16_t port, uint32_t leaseSeconds, std::chrono::milliseconds) override {
    asked_.Lease = leaseSeconds;
    ++asked_.Maps;
    return port;
  }
  uint32_t ExternalAddress() const override { return 0; }
  void Unmap(uint16_t) override { ++asked_.Unmaps; }

 private:
  TAsked& asked_;
};

// Waits (at most 5 s) until the router has been asked `maps` and `unmaps` times.
bool AskedBy(const TAsked& asked, int maps, int unmaps) {
  for (int i = 0; i < 500; ++i) {
    if (asked.Maps == maps && asked.Unmaps == unmaps) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}
}  // namespace

TEST(ServerRouter, ARereadOpensChangesAndClosesThePortAsTheFileSays) {
  TAsked asked;
  TServerRouter router({}, [&] {
    std::vector<std::unique_ptr<IRouterProtocol>> ways;
    ways.push_back(std::make_unique<TStandInRouter>(asked));
    return ways;
  });
  struct TStep {
    const char* What;
    bool OpenPort;
    const char* Provider;
    int32_t Lease;
    int Maps, Unmaps;  // the router's count of each after the step
    bool Holding;
  } steps[] = {
      {"not asked", false, "udp", 3600, 0, 0, false},
      {"loopback is this machine's alone", true, "loopback", 3600, 0, 0, false},
      {"asked", true, "udp", 3600, 1, 0, true},
      {"read again, the same", true, "udp", 3600, 1, 0, true},
      {"another lease: asked anew", true, "udp", 120, 2, 1, true},
      {"no longer asked", false, "udp", 120, 2, 2, false},
  };
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.What);
    TServerConfig config;
    config.OpenPort = s.OpenPort;
    config.Provider = s.Provider;
    config.PortLeaseSeconds = s.Lease;
    router.Follow(config);
    EXPECT_EQ(router.Holding(), s.Holding);
    std::this_thread::sleep_for(50ms);  // long enough for a worker that should not ask to
    EXPECT_TRUE(AskedBy(asked, s.Maps, s.Unmaps))
        << asked.Maps << " maps, " << asked.Unmaps << " unmaps";
    if (s.Holding) {
      EXPECT_EQ(asked.Lease, static_cast<uint32_t>(s.Lease));
    }
  }
}

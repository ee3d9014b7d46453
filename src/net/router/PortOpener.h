#pragma once
// Opens the game port on the router for as long as a session is hosted: a worker thread asks
// the router (UPnP, then NAT-PMP) within a short budget, learns the address to give friends
// (the router's, or a STUN server's), renews the lease while the session lasts and takes the
// mapping back at the end. A lease keeps a crashed host from leaving the port open for ever.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/router/InternetAddress.h"
#include "net/router/RouterProtocol.h"
#include "net/router/Stun.h"

// What to open and how.
struct TPortRequest {
  uint16_t Port = GamePort;
  uint32_t LeaseSeconds = 3600;  // the router forgets the port this long after the last renewal
  std::string StunServer;  // "host[:port]" asked when the router gives no address; empty: none
  std::chrono::milliseconds Budget{2000};      // for the router's answer, all ways together
  std::chrono::milliseconds StunBudget{1000};  // for the STUN server's
};

class TPortOpener {
 public:
  using TProtocols = std::function<std::vector<std::unique_ptr<IRouterProtocol>>()>;
  using TStun = std::function<uint32_t(const std::string&, std::chrono::milliseconds)>;
  using TChanged = std::function<void(const TInternetState&)>;

  // Starts asking at once. `changed` runs on the worker with each new state; `protocols`
  // and `stun` are the router's ways and the STUN query (stand-ins in tests).
  explicit TPortOpener(TPortRequest request, TChanged changed = {},
                       TProtocols protocols = RouterProtocols, TStun stun = AskStunServer);
  // Stops and waits until the mapping is taken back.
  ~TPortOpener();
  TPortOpener(const TPortOpener&) = delete;
  TPortOpener& operator=(const TPortOpener&) = delete;

  // Asks the worker to take the mapping back and end, without waiting for it.
  void Stop();
  // The worker has ended: the mapping is taken back (or was never made).
  bool Ended() const { return ended_; }
  // What is known now.
  TInternetState State() const;

 private:
  void Work();
  IRouterProtocol* Open(std::vector<std::unique_ptr<IRouterProtocol>>& ways, uint16_t& port);
  void FindAddress(const IRouterProtocol* mapped, TInternetState& found);
  void KeepUntilStopped(IRouterProtocol& way);
  bool StopComesWithin(std::chrono::milliseconds wait);
  void AwaitStop();
  void Publish(const TInternetState& state);

  const TPortRequest request_;
  const TChanged changed_;
  const TProtocols protocols_;
  const TStun stun_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;     // under mutex_
  TInternetState state_;  // under mutex_
  std::atomic<bool> ended_{false};
  std::thread worker_;  // last: starts once the rest is made
};

// Keeps the port open while hosting wants it: an opener when hosting starts, and when it ends
// the opener stops in the background (the window goes on) and is waited for only later.
class TPortKeeper {
 public:
  // `protocols` as for an opener (stand-ins in tests).
  explicit TPortKeeper(TPortOpener::TProtocols protocols = RouterProtocols)
      : protocols_(std::move(protocols)) {}
  // Opens the port as `request` says when `wanted` and none is open; lets go when not.
  void Follow(bool wanted, const TPortRequest& request, TPortOpener::TChanged changed = {});
  // The state of the open port, or as the last one ended up once it closed (Closed before any).
  TInternetState Last() const;
  // Whether a port is held open now (or being asked for).
  bool Holding() const { return current_ != nullptr; }

 private:
  TPortOpener::TProtocols protocols_;
  std::unique_ptr<TPortOpener> current_;
  std::vector<std::unique_ptr<TPortOpener>> stopping_;  // taking their mappings back
  TInternetState last_ = ClosedState();
};

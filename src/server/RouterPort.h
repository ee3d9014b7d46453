#pragma once
// The game port forwarded on the router while the server file says so: asked for with
// OpenPort on the UDP provider, let go without it, and asked for anew when a reread changes
// what to ask (the lease, the STUN server). Letting go happens in the background, so that a
// reread between matches never holds the frames up while the router answers.
#include <optional>

#include "net/router/PortOpener.h"
#include "server/ServerConfig.h"

class TServerRouter {
 public:
  // `ways`: the router's ways (stand-ins in tests); `changed` hears every new state.
  explicit TServerRouter(TPortOpener::TChanged changed,
                         TPortOpener::TProtocols ways = RouterProtocols);
  // Asks, keeps or lets go of the port as `config` says.
  void Follow(const TServerConfig& config);
  // Whether the port is held open (or being asked for) now.
  bool Holding() const { return keeper_.Holding(); }

 private:
  TPortOpener::TChanged changed_;
  TPortKeeper keeper_;
  std::optional<TPortRequest> asked_;  // what the open port was asked with
};

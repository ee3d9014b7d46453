/*
 * Compares what the config asks with what the held port was asked with, and lets go before asking
 * anew.
 */
#include "server/RouterPort.h"

namespace {
// Whether two requests ask the router for the same.
bool SameRequest(const TPortRequest& a, const TPortRequest& b) {
  return a.Port == b.Port && a.LeaseSeconds == b.LeaseSeconds && a.StunServer == b.StunServer;
}
}  // namespace

TServerRouter::TServerRouter(TPortOpener::TChanged changed, TPortOpener::TProtocols ways)
    : changed_(std::move(changed)), keeper_(std::move(ways)) {}

void TServerRouter::Follow(const TServerConfig& config) {
  const bool wanted = config.OpenPort && config.Provider == "udp";
  const TPortRequest request = PortRequestOf(config);
  // The keeper must be holding before asked_ is read, since it is empty until the first request.
  if (keeper_.Holding() && (!wanted || !SameRequest(request, *asked_)))
    keeper_.Follow(false, *asked_);
  if (!wanted || keeper_.Holding()) return;
  keeper_.Follow(true, request, changed_);
  asked_ = request;
}

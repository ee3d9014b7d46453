#pragma once
// The ways of asking a home router to forward a UDP port to this machine: UPnP IGD and
// NAT-PMP. Each call blocks its caller (the port opener's worker), never for long.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IRouterProtocol {
 public:
  virtual ~IRouterProtocol() = default;
  // "UPnP", "NAT-PMP".
  virtual std::string Name() const = 0;
  // Asks the router to forward UDP `port` from outside to the same port here for
  // `leaseSeconds`, answering within about `budget`; asked again, it renews the lease. The
  // router's port that forwards, 0 when the router said no or did not answer.
  virtual uint16_t Map(uint16_t port, uint32_t leaseSeconds, std::chrono::milliseconds budget) = 0;
  // The router's internet address as it said with the mapping (network order); 0 when none.
  virtual uint32_t ExternalAddress() const = 0;
  // Takes back the mapping of the router's port `port`.
  virtual void Unmap(uint16_t port) = 0;
};

// Every way, in the order they are tried: UPnP, then NAT-PMP.
std::vector<std::unique_ptr<IRouterProtocol>> RouterProtocols();
// Each on its own; NAT-PMP asks the router at `router` (network order), 0: the default gateway.
std::unique_ptr<IRouterProtocol> NewUpnpProtocol();
std::unique_ptr<IRouterProtocol> NewNatPmpProtocol(uint32_t router = 0);

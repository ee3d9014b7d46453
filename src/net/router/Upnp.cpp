// UPnP IGD through miniupnpc: the router found by an SSDP search on the local network, then
// asked over its control URL.
#include <arpa/inet.h>
#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>

#include "net/router/RouterProtocol.h"

namespace {
// The search listens this long after the last answer (miniupnpc's shortest), once for both
// versions of the gateway.
constexpr int SearchMs = 1000;
const char* const Gateways[] = {"urn:schemas-upnp-org:device:InternetGatewayDevice:1",
                                "urn:schemas-upnp-org:device:InternetGatewayDevice:2", nullptr};
// The answer of a router that keeps no lease times: only a mapping for ever is possible.
constexpr int OnlyPermanentLeases = 725;
// What the router's list of mappings names ours by.
constexpr const char* Description = "OrbaFulm";

class TUpnp : public IRouterProtocol {
 public:
  ~TUpnp() override {
    if (found_) FreeUPNPUrls(&urls_);
  }
  std::string Name() const override { return "UPnP"; }

  uint16_t Map(uint16_t port, uint32_t leaseSeconds, std::chrono::milliseconds budget) override {
    if (!found_ && (budget.count() < SearchMs || !Find())) return 0;
    const std::string p = std::to_string(port);
    int r = Add(p, std::to_string(leaseSeconds));
    if (r == OnlyPermanentLeases) r = Add(p, "0");  // taken back when the session ends
    if (r != UPNPCOMMAND_SUCCESS) return 0;
    char address[40] = {};
    in_addr external{};
    if (UPNP_GetExternalIPAddress(urls_.controlURL, data_.first.servicetype, address) ==
            UPNPCOMMAND_SUCCESS &&
        inet_pton(AF_INET, address, &external) == 1)
      external_ = external.s_addr;
    return port;
  }

  uint32_t ExternalAddress() const override { return external_; }

  void Unmap(uint16_t port) override {
    if (!found_) return;
    UPNP_DeletePortMapping(urls_.controlURL, data_.first.servicetype, std::to_string(port).c_str(),
                           "UDP", nullptr);
  }

 private:
  // Searches for a connected internet gateway; true when one answered.
  bool Find() {
    int error = 0;
    UPNPDev* devices = upnpDiscoverDevices(Gateways, SearchMs, nullptr, nullptr,
                                           UPNP_LOCAL_PORT_ANY, 0, 2, &error, 1);
    if (!devices) return false;
    const int kind = UPNP_GetValidIGD(devices, &urls_, &data_, lan_, sizeof lan_);
    freeUPNPDevlist(devices);
    if (kind != 1 && kind != 0) FreeUPNPUrls(&urls_);  // a gateway, but not connected
    found_ = kind == 1;
    return found_;
  }

  // One AddPortMapping to this machine's address on the router's side; miniupnpc's result.
  int Add(const std::string& port, const std::string& lease) {
    return UPNP_AddPortMapping(urls_.controlURL, data_.first.servicetype, port.c_str(),
                               port.c_str(), lan_, Description, "UDP", nullptr, lease.c_str());
  }

  UPNPUrls urls_{};
  IGDdatas data_{};
  char lan_[64] = {};  // this machine's address towards the router
  bool found_ = false;
  uint32_t external_ = 0;
};
}  // namespace

std::unique_ptr<IRouterProtocol> NewUpnpProtocol() { return std::make_unique<TUpnp>(); }

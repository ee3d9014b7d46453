// NAT-PMP through libnatpmp: requests to the default gateway's port 5351.
#include <natpmp.h>
#include <poll.h>

#include <algorithm>

#include "net/router/RouterProtocol.h"

namespace {
using Clock = std::chrono::steady_clock;
// How long the taking back of a mapping waits for the router's word.
constexpr auto UnmapBudget = std::chrono::milliseconds(500);

// Waits for the answer of `type` to the request sent, resending on libnatpmp's schedule, until
// `until`; true when the router agreed. A router slow to answer answers each resend of the
// request before too: such a late answer to the address request is passed over, rather than
// read as the mapping's (whose port would be two bytes of the address).
bool Await(natpmp_t& n, natpmpresp_t& answer, uint16_t type, Clock::time_point until) {
  for (;;) {
    timeval resend{};
    getnatpmprequesttimeout(&n, &resend);
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) return false;
    const auto wait = std::min<int64_t>(left.count(), resend.tv_sec * 1000 + resend.tv_usec / 1000);
    pollfd socket{n.s, POLLIN, 0};
    poll(&socket, 1, static_cast<int>(std::max<int64_t>(wait, 1)));
    const int r = readnatpmpresponseorretry(&n, &answer);
    if (r == 0 && answer.type == type) return true;
    if (r == 0) {
      n.has_pending_request = 1;  // still waiting for ours, on the same schedule
      continue;
    }
    if (r != NATPMP_TRYAGAIN) return false;  // refused, or nothing listens on the gateway
  }
}

class TNatPmp : public IRouterProtocol {
 public:
  explicit TNatPmp(uint32_t router) : router_(router) {}
  std::string Name() const override { return "NAT-PMP"; }

  uint16_t Map(uint16_t port, uint32_t leaseSeconds, std::chrono::milliseconds budget) override {
    const Clock::time_point until = Clock::now() + budget;
    natpmp_t n;
    if (Init(n) < 0) return 0;  // no default gateway
    natpmpresp_t answer{};
    if (sendpublicaddressrequest(&n) >= 0 && Await(n, answer, NATPMP_RESPTYPE_PUBLICADDRESS, until))
      external_ = answer.pnu.publicaddress.addr.s_addr;
    uint16_t mapped = 0;
    if (sendnewportmappingrequest(&n, NATPMP_PROTOCOL_UDP, port, port, leaseSeconds) >= 0 &&
        Await(n, answer, NATPMP_RESPTYPE_UDPPORTMAPPING, until))
      mapped = answer.pnu.newportmapping.mappedpublicport;
    closenatpmp(&n);
    if (mapped) private_ = port;
    return mapped;
  }

  uint32_t ExternalAddress() const override { return external_; }

  // A lifetime of 0 deletes the mapping of the private port.
  void Unmap(uint16_t) override {
    natpmp_t n;
    if (!private_ || Init(n) < 0) return;
    natpmpresp_t answer{};
    if (sendnewportmappingrequest(&n, NATPMP_PROTOCOL_UDP, private_, 0, 0) >= 0)
      Await(n, answer, NATPMP_RESPTYPE_UDPPORTMAPPING, Clock::now() + UnmapBudget);
    closenatpmp(&n);
  }

 private:
  // A socket towards the router: the one named, else the default gateway.
  int Init(natpmp_t& n) const { return initnatpmp(&n, router_ != 0, router_); }

  uint32_t router_;  // network order; 0: the default gateway
  uint32_t external_ = 0;
  uint16_t private_ = 0;  // this machine's port of the mapping
};
}  // namespace

std::unique_ptr<IRouterProtocol> NewNatPmpProtocol(uint32_t router) {
  return std::make_unique<TNatPmp>(router);
}

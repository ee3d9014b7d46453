#include "platform/Providers.h"

// Local network (or a typed host address) first, then two copies on one machine.
const std::vector<std::string>& ProviderNames() {
  static const std::vector<std::string> names = {"UDP/IP - local network or host address",
                                                 "Loopback - this computer only"};
  return names;
}

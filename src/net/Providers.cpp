/*
 * Maps provider texts to the enum by their place in one shared list, and writes IPv4 addresses as
 * dotted text.
 */
#include "net/Providers.h"

#include "net/Session.h"

// Local network (or a typed host address) first, then two copies on one machine.
const std::vector<std::string>& ProviderNames() {
  static const std::vector<std::string> names = {"UDP/IP - local network or host address",
                                                 "Loopback - this computer only"};
  return names;
}

TProvider ProviderByName(const std::string& name) {
  const std::vector<std::string>& names = ProviderNames();
  if (name.empty()) return TProvider::None;
  if (name == names[0]) return TProvider::Udp;
  if (name == names[1]) return TProvider::Loopback;
  throw TNetError("The network provider \"" + name + "\" cannot be created.");
}

std::string DottedAddress(uint32_t host) {
  // The value is already in network order, so its bytes in memory are the dotted parts from left
  // to right on a machine of either endianness.
  const auto* b = reinterpret_cast<const uint8_t*>(&host);
  return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." +
         std::to_string(b[3]);
}

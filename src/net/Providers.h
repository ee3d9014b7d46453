#pragma once
// The network service providers a session can be opened with.
#include <cstdint>
#include <string>
#include <vector>

// Their names, in the order the options dialog lists them.
const std::vector<std::string>& ProviderNames();

// The service providers, in the order of ProviderNames().
enum class TProvider { None, Udp, Loopback };
// The provider of a name; None for the empty name. Throws TNetError for an unknown one.
TProvider ProviderByName(const std::string& name);

// "192.0.2.7" for an IPv4 address in network order, as sessions are found at.
std::string DottedAddress(uint32_t host);

// The one port a host listens on, for the game and for finding sessions.
inline constexpr uint16_t GamePort = 26410;

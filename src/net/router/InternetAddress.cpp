/*
 * Words the state of a hosted port for players and the log, and checks or splits the addresses
 * involved. Nothing is kept between calls: the texts depend only on the state passed in. An
 * address of 0 means unknown and selects a different wording instead of being printed.
 */
#include "net/router/InternetAddress.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <charconv>

namespace {
// An address range: the first address and the prefix length.
struct TRange {
  uint32_t First;
  // Must be 1..32: a 0 would make the match shift a 32-bit value by 32, which is undefined.
  int Bits;
};

// Addresses no friend on the internet can send to (host order).
constexpr TRange Unreachable[] = {
    {0x00000000, 8},  {0x0A000000, 8},  {0x64400000, 10}, {0x7F000000, 8}, {0xA9FE0000, 16},
    {0xAC100000, 12}, {0xC0A80000, 16}, {0xE0000000, 4},  {0xF0000000, 4},
};

// "port 27000" off the default port, for the texts.
std::string PortWords(uint16_t port) {
  return port == GamePort ? "" : " port " + std::to_string(port);
}
}  // namespace

bool IsUnreachableFromInternet(uint32_t host) {
  const uint32_t h = ntohl(host);
  for (const TRange& r : Unreachable)
    if ((h >> (32 - r.Bits)) == (r.First >> (32 - r.Bits))) return true;
  return false;
}

std::string JoinAddress(const TInternetState& state) {
  if (!state.Address) return "";
  const std::string dotted = DottedAddress(state.Address);
  return state.Port == GamePort ? dotted : dotted + ":" + std::to_string(state.Port);
}

std::string InternetLine(const TInternetState& state) {
  using S = TInternetState::TStage;
  const std::string port = "UDP port " + std::to_string(state.Port);
  const std::string at = state.Address ? DottedAddress(state.Address) : "";
  switch (state.Stage) {
    case S::Asking:
      return "Asking the router to open " + port + " for friends on the internet...";
    case S::Opened:
      if (at.empty()) return "The router opened " + port + " but did not say its internet address";
      return "Friends on the internet join at " + at + PortWords(state.Port);
    case S::Refused:
      if (at.empty())
        return "The router did not open " + port + ": open it by hand for the internet";
      return "The router did not open " + port +
             ": open it by hand, then friends on the internet "
             "join at " +
             at + PortWords(state.Port);
    case S::Closed:
      break;
  }
  return "";
}

std::string InternetLogText(const TInternetState& state) {
  using S = TInternetState::TStage;
  const char* stage = state.Stage == S::Asking   ? "asking"
                      : state.Stage == S::Closed ? "closed"
                      : state.Stage == S::Opened ? "opened"
                                                 : "refused";
  std::string text = std::string("port=") + std::to_string(state.Port) + " " + stage;
  if (state.Stage == S::Opened) text += " by=" + state.Way;
  if (state.Stage == S::Opened || state.Stage == S::Refused)
    text +=
        " address=" + (state.Address ? DottedAddress(state.Address) + " from=" + state.AddressFrom
                                     : std::string("unknown"));
  return text;
}

uint16_t PortOpenBeyondThisMachine(int socket) {
  sockaddr_in bound{};
  socklen_t size = sizeof bound;
  if (socket < 0 || getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &size) != 0 ||
      bound.sin_family != AF_INET || ntohl(bound.sin_addr.s_addr) >> 24 == 127)
    return 0;
  return ntohs(bound.sin_port);
}

std::string SplitHostAndPort(const std::string& text, std::string& host, uint16_t& port) {
  const size_t colon = text.rfind(':');
  const std::string name = text.substr(0, colon);
  // Splitting at the last colon leaves one in the name for text such as "::1", which is rejected
  // here, as is ":27000" with its empty name.
  if (name.empty() || name.find(':') != std::string::npos)
    return "\"" + text + "\" is not an address, nor an address:port";
  if (colon != std::string::npos) {
    const std::string digits = text.substr(colon + 1);
    unsigned value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // Requiring the parse to stop at the end rejects "80x"; a number too big for unsigned comes
    // back as an error.
    if (digits.empty() || error != std::errc() || stop != end || value == 0 || value > 65535)
      return "the port of \"" + text + "\" must be 1..65535";
    port = static_cast<uint16_t>(value);
  }
  // Written last, so a failed call leaves both outputs untouched.
  host = name;
  return "";
}

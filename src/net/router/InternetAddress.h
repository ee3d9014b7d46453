#pragma once
// What a host found out about reaching it from the internet, and the texts that tell it:
// the status line, the server's log and the address to hand to friends.
#include <cstdint>
#include <string>

#include "net/Providers.h"

// The router's answer for the game port, as the host knows it so far.
struct TInternetState {
  enum class TStage { Asking, Opened, Refused, Closed };
  TStage Stage = TStage::Asking;
  uint16_t Port = GamePort;  // the port friends send to: the router's, once it opened one
  uint32_t Address = 0;      // the address friends type, in network order; 0 while unknown
  std::string Way;           // how the port was opened ("UPnP", "NAT-PMP"); empty when not
  std::string AddressFrom;   // who told the address ("the router", "STUN"); empty when unknown
};

// The state before any port was asked for.
inline TInternetState ClosedState() {
  TInternetState s;
  s.Stage = TInternetState::TStage::Closed;
  return s;
}

// Whether an address (network order) cannot be reached from the internet: private, shared
// (carrier-grade NAT), loopback, link-local, unspecified, multicast or broadcast.
bool IsUnreachableFromInternet(uint32_t host);
// "203.0.113.7", or "203.0.113.7:27000" off the default port: what a friend passes to --host.
// Empty while the address is unknown.
std::string JoinAddress(const TInternetState& state);
// The line for the status bar, the chat window and the Connect dialog: where friends join, or
// plainly that the port could not be opened. Empty once the port is closed.
std::string InternetLine(const TInternetState& state);
// One line of the server's log: "opened=upnp address=203.0.113.7 port=26410 from=router".
std::string InternetLogText(const TInternetState& state);
// The port a session's socket listens on for other machines; 0 when it listens only on this
// machine (loopback) or there is no socket.
uint16_t PortOpenBeyondThisMachine(int socket);
// Splits "HOST" or "HOST:PORT" (a port 1..65535); `port` is left as it was without one. An
// error text, empty when fine.
std::string SplitHostAndPort(const std::string& text, std::string& host, uint16_t& port);

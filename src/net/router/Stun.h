#pragma once
// This machine's address as seen from the internet, from a STUN server: one binding request
// over UDP and its answer (RFC 5389), for when the router does not say its address.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The STUN server's port when its name gives none.
inline constexpr uint16_t StunPort = 3478;

// The transaction a request and its answer share.
using TStunTransaction = std::array<uint8_t, 12>;

// Where the server saw the request come from (network order).
struct TStunMapped {
  uint32_t Address = 0;
  uint16_t Port = 0;  // host order
};

// A binding request of the transaction.
std::vector<uint8_t> StunBindingRequest(const TStunTransaction& id);
// The mapped address of a binding success of the transaction (XOR-MAPPED-ADDRESS, or the
// older MAPPED-ADDRESS); nothing for anything else or anything malformed.
std::optional<TStunMapped> ParseStunBindingSuccess(const uint8_t* data, size_t size,
                                                   const TStunTransaction& id);
// Asks `server` ("host" or "host:port") within `budget`, sending again while no answer came;
// the address it saw (network order), 0 when none answered in time or the name is unknown.
uint32_t AskStunServer(const std::string& server, std::chrono::milliseconds budget);

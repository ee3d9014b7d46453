#pragma once
// Finding sessions: a joining machine asks on the game port, and every host there answers
// with its session's name. The host answers on its game socket itself, a few times a second
// to each source and never with much more than it was asked with.
#include <enet/enet.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/Session.h"

// The question, sent to a host's game port, padded so that an answer is not much larger.
std::vector<uint8_t> DiscoveryRequest();
// Whether a datagram is a question (so the host answers it rather than ENet).
bool IsDiscoveryRequest(const uint8_t* data, size_t size);
// The answer of a host.
std::vector<uint8_t> DiscoveryReply(const std::string& session, const std::string& host,
                                    int members);
// The session an answer describes, or nothing when it is not a well-formed answer.
std::optional<TFoundSession> ParseDiscoveryReply(const uint8_t* data, size_t size);

// The broadcast addresses of this machine's networks (loopback excluded).
std::vector<uint32_t> BroadcastAddresses();

// Asks for sessions on a socket of its own and collects the answers, without blocking.
class TSessionBrowser {
 public:
  TSessionBrowser();
  ~TSessionBrowser();
  TSessionBrowser(const TSessionBrowser&) = delete;
  TSessionBrowser& operator=(const TSessionBrowser&) = delete;
  // Sends the question to the game port of every address (in network byte order).
  void Ask(const std::vector<uint32_t>& hosts, uint16_t port);
  // Reads the answers that have arrived; each host is listed once, newest answer kept.
  void Collect();
  // The sessions answered so far.
  const std::vector<TFoundSession>& Found() const { return found_; }
  // Forgets the answers (a new search).
  void Clear() { found_.clear(); }

 private:
  ENetSocket socket_;
  std::vector<TFoundSession> found_;
};

#pragma once
// Finding sessions: a joining machine asks on the game port, and every host there answers
// with its session's name. The host answers on its game socket itself, a few times a second
// to each source and never with much more than it was asked with.
#include <enet/enet.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/Providers.h"
#include "net/Session.h"

// The question, sent to a host's game port, padded so that an answer is not much larger. Its
// first padding byte says that the asker reads answers that count watchers apart; a host of an
// older build ignores it and answers as it always did.
std::vector<uint8_t> DiscoveryRequest();
// Whether a datagram is a question (so the host answers it rather than ENet).
bool IsDiscoveryRequest(const uint8_t* data, size_t size);
// Whether a question's asker reads the answer with players and watchers (a newer asker).
bool AsksForCensus(const uint8_t* data, size_t size);
// The answer a host of an older build gives: every machine counted as one, the host included.
std::vector<uint8_t> DiscoveryReply(const std::string& session, const std::string& host,
                                    int members);
// The answer for an asker that reads players and watchers apart.
std::vector<uint8_t> DiscoveryReply(const std::string& session, const std::string& host,
                                    TSessionCensus census);
// The session an answer of either kind describes, or nothing when it is not a well-formed
// answer.
std::optional<TFoundSession> ParseDiscoveryReply(const uint8_t* data, size_t size);

// Which of the answers a join goes to: nothing while no host of `session` has answered; the
// one host that did; of several, the one at an address the user typed (`typed`, network order).
// Throws TNetError, naming the addresses and how to pick one, when several hosts answer for
// the session and the typed addresses do not tell one.
std::optional<TFoundSession> ChooseSessionHost(const std::vector<TFoundSession>& found,
                                               const std::string& session,
                                               const std::vector<uint32_t>& typed);
// A join's choice among the answers of a search: the host of ChooseSessionHost, but only once
// any other host that might answer for the session had the time to (none goes unnoticed).
class THostChoice {
 public:
  THostChoice(std::string session, std::vector<uint32_t> typed)
      : session_(std::move(session)), typed_(std::move(typed)) {}
  // The host to join, given the answers so far; throws as ChooseSessionHost does.
  std::optional<TFoundSession> Pick(const std::vector<TFoundSession>& found,
                                    std::chrono::steady_clock::time_point now);

 private:
  std::string session_;
  std::vector<uint32_t> typed_;
  std::optional<std::chrono::steady_clock::time_point> firstAnswer_;
};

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

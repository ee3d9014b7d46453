#pragma once
// Sessions over ENet, built as a star around the machine that created the session: the host
// keeps a reliable, ordered connection to every member and relays what one sends to all.
#include <enet/enet.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/Providers.h"
#include "net/Session.h"
#include "net/enet/Discovery.h"
#include "net/enet/HostGuard.h"
#include "net/enet/Records.h"
#include "net/enet/StreamCodec.h"

// Where a search of a provider asks: its own addresses, then the typed ones (network order).
std::vector<uint32_t> SearchTargetsOf(TProvider provider, const std::vector<uint32_t>& typed);
// A typed host address (numeric or a name) in network order; throws TNetError when unknown.
uint32_t ResolveHostAddress(const std::string& address);

class TEnetSession : public ISession {
 public:
  explicit TEnetSession(uint16_t port = GamePort);
  ~TEnetSession() override;
  TEnetSession(const TEnetSession&) = delete;
  TEnetSession& operator=(const TEnetSession&) = delete;

  void SelectProvider(const std::string& name) override;
  void Open(const std::string& session, const std::string& player, bool create) override;
  void BeginJoin(const std::string& session, const std::string& player) override;
  void Close() override;
  bool IsOpen() const override { return host_ != nullptr && !join_; }
  void SendToAll(const std::vector<uint8_t>& message) override;
  void SendToSelf(const std::vector<uint8_t>& message) override;
  void AddHostAddress(const std::string& address) override;
  std::unique_ptr<ISessionSearch> NewSearch() const override;
  void Pump() override;
  int Socket() const override;
  uint32_t SelfId() const override { return self_.Id; }

  // Runs in every wait of a joining Open (a test pumps its other sessions there).
  std::function<void()> WhileWaiting;
  // Where a search asks now: the provider's addresses and the typed ones.
  std::vector<uint32_t> SearchTargets() const { return SearchTargetsOf(provider_, typedHosts_); }
  // How long a member or host may go unheard before it counts as gone.
  void SetSilenceLimit(uint32_t ms);
  TProvider Provider() const { return provider_; }
  // UDP payload bytes this machine sent in the session, ENet's own headers included.
  uint32_t SentBytes() const { return host_ ? host_->totalSentData : 0; }
  // The datagrams this machine sent in the session.
  uint32_t SentDatagrams() const { return host_ ? host_->totalSentPackets : 0; }
  // The local player, once a session is open.
  const TSessionPlayer& Self() const { return self_; }
  // Whether a host passes its members' game messages (their keys) on to the other members,
  // as a player's window does; a dedicated server's members have no use for them.
  bool RelayGameMessages = true;
  // Whether a host's Pump leaves the acknowledgements of what it read to its next send, so
  // that they ride in the datagrams of the frame that follows instead of datagrams of their
  // own: for a host that ticks right after its pump, sends its frame, then calls Flush.
  bool AcknowledgeWithNextSend = false;
  // Sends what waits: acknowledgements held back by Pump when no frame came to carry them.
  void Flush();

 private:
  friend class TSessionFuzzer;  // feeds the host's handling events of its own making

  // One connection: the member it leads to and its two streams.
  struct TLink {
    TMemberEntry Member;    // a host's member, or a member's host (id 0 until welcomed)
    bool Welcomed = false;  // the member has been let in / this member was let in
    TDeflateStream Out;     // what goes to this link alone
    TInflateStream In;
    // On a host: the member reads the shared stream that every such member gets the same
    // packets of, or its own, and how many sends to all it has gone without a send of its own.
    bool Shared = false;
    int Unshared = 0;
    TMemberBudget Budget;  // a host's judge of what the member sends
    // With a password: the challenge this side sent, the one it answered, the name the member
    // asked for (on a host), and whether the host proved it holds the key (on a member).
    std::vector<uint8_t> Challenge, Answered;
    std::string Wanted;
    bool HostProven = false;
    uint32_t Heard = 0;  // ENet's time of the peer's last datagram, of whatever kind
  };
  // Something for the handlers, kept until Pump hands it over.
  struct TEvent {
    enum { Message, Added, Deleted, Notice } Kind;
    TSessionPlayer Player;
    std::vector<uint8_t> Bytes;  // a message, or a notice's text
  };

  // A join under way, stepped by Pump: looking for the host, connecting, then waiting to be
  // let in.
  struct TJoin {
    enum { Searching, Connecting, Greeting } Stage = Searching;
    TSessionBrowser Browser;
    std::optional<THostChoice> Choice;  // of the answers, the host to join, or a refusal
    std::vector<uint32_t> Targets;
    std::chrono::steady_clock::time_point Until, NextAsk;
    ENetPeer* Peer = nullptr;
    bool Told = false;  // OnJoined hears how it ended (BeginJoin), else Open throws
  };

  void Prepare(const std::string& session, const std::string& player);
  void Create();
  void StepJoin();
  bool AdvanceJoin();
  bool AdvanceSearch();
  void EndJoin(const std::string& failure);
  void StartHost(const ENetAddress* address, size_t peers);
  void Teardown();
  TLink& AddLink(ENetPeer* peer);
  void Send(ENetPeer* peer, const TRecord& record);
  void SendShared(const TRecord& record);
  void LeaveShared(TLink& link);
  void JoinShared(const ENetPeer* except);
  void Read();
  void ReadOnce();
  void ReadUpToMark();
  bool SendMark();
  bool IsMark() const;
  void TakeReadEvents();
  void Handle(const ENetEvent& event);
  void Receive(ENetPeer* peer, const ENetPacket& packet);
  void HostReceive(ENetPeer* peer, TLink& link, TRecord& record);
  void Admit(ENetPeer* peer, TLink& link, const std::string& wanted);
  void MemberReceive(ENetPeer* peer, TLink& link, TRecord& record);
  void Challenge(ENetPeer* peer, TLink& link, const std::string& name);
  void CheckAnswer(ENetPeer* peer, TLink& link, const std::vector<uint8_t>& answer);
  void AnswerChallenge(ENetPeer* peer, TLink& link, const std::vector<uint8_t>& challenge);
  void CheckHostProof(TLink& link, const std::vector<uint8_t>& proof);
  void Refuse(const std::string& why);
  void HostWent();
  std::string Key() const { return SessionKey ? SessionKey() : std::string(); }
  void TakeName(const std::string& name);
  void Drop(ENetPeer* peer);
  void Expel(ENetPeer* peer, const TLink& link);
  void Evict(ENetPeer* peer);
  void GuardSeats();
  // Ends the links of peers silent for longer than the limit.
  void DropSilentPeers();
  void NoteHeard();
  bool NameTaken(const std::string& name) const;
  void Notify(const std::string& text);
  void SendToOthers(const TRecord& record, const ENetPeer* except);
  void Post(decltype(TEvent::Kind) kind, const TSessionPlayer& player,
            std::vector<uint8_t> bytes = {});
  void Deliver();
  bool AnswerDiscovery();
  static int Intercept(ENetHost* host, ENetEvent* event);

  uint16_t port_;
  TProvider provider_ = TProvider::None;
  ENetHost* host_ = nullptr;
  bool hosting_ = false;
  bool lost_ = false;    // a member's host went away during this pump
  std::string refusal_;  // why a member left its host, when it did
  std::map<ENetPeer*, std::unique_ptr<TLink>> links_;
  TDeflateStream shared_;  // a host's records to all, packed once for the members that share it
  std::map<ENetPeer*, TGuardClock::time_point> waiting_;  // a host's peers without a hello yet
  TAnswerLimiter answers_;
  std::map<uint32_t, std::string> names_;  // a member's view of the others
  TSessionPlayer self_;
  std::string session_;
  uint32_t nextId_ = 2;
  uint32_t mark_ = 0;  // the number of the last mark this host sent itself (ReadUpToMark)
  // Pumps in a row that read no message after which a host reads without a mark: many more
  // frames than a member goes between its keys.
  static constexpr int MarkedQuietReads = 16;
  int quietReads_ = MarkedQuietReads;  // pumps in a row that read no message, up to that
  uint32_t received_ = 0;              // messages read since the session began
  std::deque<TEvent> events_;
  std::vector<uint32_t> typedHosts_;
  std::unique_ptr<TJoin> join_;
  std::string joinFailure_;  // how the last join ended; empty when it let us in
  // The game's promise: a member (or a member's host) unheard this long is gone.
  uint32_t silenceLimitMs_ = 1800;
};

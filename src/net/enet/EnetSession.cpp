#include "net/enet/EnetSession.h"

#include <netinet/in.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "net/enet/CryptoLibrary.h"
#include "net/enet/SessionKey.h"
#include "net/net.h"

namespace {
using Clock = std::chrono::steady_clock;

constexpr uint32_t HostId = HostMemberId;  // the machine that created the session
constexpr uint32_t ToAll = 0;              // a member's Data record for everyone
constexpr int SearchMs = 1500;             // how long joining looks for the session
constexpr int AskEveryMs = 250;            // how often it asks again meanwhile
// How long the host may take to let a member in, at each of the two steps (connected, then
// welcomed): ENet resends a lost handshake after half a second, then after doubling waits, so a
// join over a lossy link needs a few seconds more than one over a clean link.
constexpr int ConnectMs = 6000;
constexpr uint32_t PingEveryMs = 250;        // keeps quiet links heard
constexpr uint32_t EnetGivesUpMs = 30000;    // on a packet resent all that time (AddLink)
constexpr size_t MaxMessageBytes = 1 << 19;  // far more than any message of the game
constexpr size_t MaxRecordBytes = 1 << 20;   // a message's record, packed or not, fits
// Sends to all that a member must go without a record of its own before it shares the host's
// stream again: a member whose messages are relayed to the others at every frame keeps its
// own stream, rather than restarting the shared one (and packing a frame afresh) every time.
constexpr int SharedAfterSends = 60;
// What a host's mark to itself starts with (ReadUpToMark), and how many events a read up to
// the mark takes at most (every one is a connect, a leave or a message; a mark that was lost
// in a flood of them must not keep the read going).
constexpr uint8_t MarkTag[8] = {'O', 'r', 'b', 'a', 'M', 'a', 'r', 'k'};
constexpr int MaxEventsBeforeMark = 256;

// The host behind each ENet host, for the discovery hook, which gets only the ENet host.
std::map<ENetHost*, TEnetSession*>& Hosts() {
  static std::map<ENetHost*, TEnetSession*> hosts;
  return hosts;
}

// ENet is set up once for the whole run.
void InitializeEnet() {
  static const bool ok = [] {
    if (enet_initialize() != 0) return false;
    std::atexit(enet_deinitialize);
    return true;
  }();
  if (!ok) throw TNetError("The network cannot be initialised.");
}

// A quoted session name for the texts of the error box.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A numeric host address of the text, without asking a name server; 0 when there is none.
uint32_t NumericHost(const std::string& text) {
  ENetAddress a{};
  return enet_address_set_host_ip(&a, text.c_str()) == 0 ? a.host : 0;
}

// The Connect dialog's search: a browser that asks where the chosen provider looks, at the
// host addresses of the run and at the one typed in the dialog.
class TEnetSearch : public ISessionSearch {
 public:
  TEnetSearch(std::vector<uint32_t> typed, uint16_t port) : typed_(std::move(typed)), port_(port) {}
  void Ask(const std::string& provider, const std::string& host) override {
    const TProvider p = ProviderByName(provider);
    std::vector<uint32_t> typed = typed_;
    if (uint32_t numeric = NumericHost(host); numeric && p == TProvider::Udp)
      typed.push_back(numeric);
    browser_.Ask(SearchTargetsOf(p, typed), port_);
  }
  std::vector<TFoundSession> Collect() override {
    browser_.Collect();
    std::vector<TFoundSession> found = browser_.Found();
    browser_.Clear();
    return found;
  }

 private:
  TSessionBrowser browser_;
  std::vector<uint32_t> typed_;  // the run's host addresses, in network order
  uint16_t port_;                // the game port the hosts listen on
};
}  // namespace

TEnetSession::TEnetSession(uint16_t port) : port_(port) { InitializeEnet(); }

std::unique_ptr<ISession> NewNetworkSession(uint16_t port) {
  return std::make_unique<TEnetSession>(port);
}

TEnetSession::~TEnetSession() {
  OnSocketChanged = nullptr;
  Close();
}

std::vector<uint32_t> SearchTargetsOf(TProvider provider, const std::vector<uint32_t>& typed) {
  if (provider == TProvider::Loopback) return {htonl(INADDR_LOOPBACK)};
  if (provider == TProvider::None) return {};
  std::vector<uint32_t> targets = BroadcastAddresses();
  targets.insert(targets.end(), typed.begin(), typed.end());
  return targets;
}

uint32_t ResolveHostAddress(const std::string& address) {
  ENetAddress a{};
  if (enet_address_set_host_ip(&a, address.c_str()) != 0 &&
      enet_address_set_host(&a, address.c_str()) != 0)
    throw TNetError("The host address " + Quoted(address) + " cannot be found.");
  return a.host;
}

void TEnetSession::SelectProvider(const std::string& name) {
  Close();
  provider_ = TProvider::None;
  provider_ = ProviderByName(name);
}

// What every opening checks first; the old session is closed.
void TEnetSession::Prepare(const std::string& session, const std::string& player) {
  Close();
  if (provider_ == TProvider::None) throw TNetError("No network provider is selected.");
  if (session.empty()) throw TNetError("The session name is empty.");
  if (player.empty()) throw TNetError("The player name is empty.");
  if (!Key().empty() && !Crypto()) throw TNetError(CryptoMissing);  // said now, not mid-join
  session_ = session;
  self_ = {0, player};
}

// Joining waits here for the steps that Pump would take, pumping the caller's other sessions.
void TEnetSession::Open(const std::string& session, const std::string& player, bool create) {
  if (!create) {
    BeginJoin(session, player);
    join_->Told = false;
    while (join_) {
      if (WhileWaiting) WhileWaiting();
      StepJoin();
      if (join_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!joinFailure_.empty()) throw TNetError(joinFailure_);
    return;
  }
  Prepare(session, player);
  try {
    Create();
  } catch (...) {
    Teardown();
    throw;
  }
  Post(TEvent::Added, self_);
}

void TEnetSession::BeginJoin(const std::string& session, const std::string& player) {
  Prepare(session, player);
  join_ = std::make_unique<TJoin>();
  join_->Told = true;
  join_->Targets = SearchTargets();
  join_->Choice.emplace(session_, typedHosts_);
  join_->NextAsk = Clock::now();
  join_->Until = join_->NextAsk + std::chrono::milliseconds(SearchMs);
  joinFailure_.clear();
}

void TEnetSession::Close() {
  join_.reset();  // a join under way stops without a word
  if (!host_) return;
  for (auto& [peer, link] : links_) enet_peer_disconnect_now(peer, 0);
  Teardown();
}

// The host: listening on the game port, answering searches there too.
void TEnetSession::Create() {
  ENetAddress at{provider_ == TProvider::Loopback ? htonl(INADDR_LOOPBACK) : ENET_HOST_ANY, port_};
  StartHost(&at, HostSeats);
  if (!host_)
    throw TNetError("Cannot create the session " + Quoted(session_) + ": the game port " +
                    std::to_string(port_) + " is in use.");
  hosting_ = true;
  self_.Id = HostId;
}

// One step of a join; a failure leaves no session, and its text goes to OnJoined or Open.
void TEnetSession::StepJoin() {
  bool done = false;
  std::string failure;
  try {
    done = AdvanceJoin();
  } catch (const TNetError& e) {
    failure = e.what();
    done = true;
  }
  if (done) EndJoin(failure);
}

// Finds the host by the session's exact name, connects and says hello; true once let in.
bool TEnetSession::AdvanceJoin() {
  TJoin& j = *join_;
  if (j.Stage == TJoin::Searching) return AdvanceSearch();
  const std::string silent = "The session " + Quoted(session_) + " does not answer.";
  ENetEvent e;
  while (host_ && !lost_ && enet_host_service(host_, &e, 0) > 0) Handle(e);
  if (lost_) throw TNetError(refusal_.empty() ? silent : refusal_);
  if (j.Stage == TJoin::Greeting) {
    auto it = links_.find(j.Peer);
    if (it != links_.end() && it->second->Welcomed) return true;
  } else if (j.Peer->state == ENET_PEER_STATE_CONNECTED) {
    Send(j.Peer, {TRecordType::Hello, session_, {0, self_.Name}, {}, {}});
    enet_host_flush(host_);
    j.Stage = TJoin::Greeting;
    j.Until = Clock::now() + std::chrono::milliseconds(ConnectMs);
  }
  if (Clock::now() >= j.Until) throw TNetError(refusal_.empty() ? silent : refusal_);
  return false;
}

// Asks the provider's addresses until a host of the session answers, then connects to it.
bool TEnetSession::AdvanceSearch() {
  TJoin& j = *join_;
  if (Clock::now() >= j.NextAsk) {
    j.Browser.Ask(j.Targets, port_);
    j.NextAsk += std::chrono::milliseconds(AskEveryMs);
  }
  j.Browser.Collect();
  if (const auto f = j.Choice->Pick(j.Browser.Found(), Clock::now())) {
    StartHost(nullptr, 1);
    if (!host_) throw TNetError("Cannot open a network socket.");
    const ENetAddress at{f->Host, f->Port};
    j.Peer = enet_host_connect(host_, &at, 1, 0);
    if (!j.Peer) throw TNetError("Cannot connect to the session " + Quoted(session_) + ".");
    AddLink(j.Peer);
    j.Stage = TJoin::Connecting;
    j.Until = Clock::now() + std::chrono::milliseconds(ConnectMs);
    return false;
  }
  if (Clock::now() >= j.Until)
    throw TNetError("No session named " + Quoted(session_) + " was found.");
  return false;
}

// The join is over: let in (we are added, as on every opening) or not (nothing stays open).
void TEnetSession::EndJoin(const std::string& failure) {
  const bool tell = join_->Told;
  join_.reset();
  joinFailure_ = failure;
  if (failure.empty())
    Post(TEvent::Added, self_);
  else
    Teardown();
  if (tell && OnJoined) OnJoined(failure);
}

void TEnetSession::StartHost(const ENetAddress* address, size_t peers) {
  host_ = enet_host_create(address, peers, 1, 0, 0);
  lost_ = false;
  if (host_) {
    host_->maximumPacketSize = MaxRecordBytes;  // a peer cannot make us hold more
    Hosts()[host_] = this;
    host_->intercept = Intercept;  // sees every datagram first
  }
  if (host_ && OnSocketChanged) OnSocketChanged();
}

// Forgets the session: the socket, the links and whatever was not handed over yet.
void TEnetSession::Teardown() {
  ENetHost* host = host_;
  host_ = nullptr;
  if (host && OnSocketChanged) OnSocketChanged();
  links_.clear();
  if (host) {
    Hosts().erase(host);
    enet_host_destroy(host);
  }
  names_.clear();
  waiting_.clear();
  events_.clear();
  hosting_ = lost_ = false;
  refusal_.clear();
  nextId_ = HostId + 1;
  self_ = {};
}

// ENet gives up on a peer when one reliable packet has gone unacknowledged for its time-out,
// however much else the peer answers, and its resends of that packet wait twice as long each
// time: behind 80 ms each way losing 2 %, four lost sends in a row of one packet (one in
// 400 000, about once an hour of a member's play) took 1.8 s. So ENet waits 30 s (eight lost
// sends in a row), and whether a peer is gone is judged by DropSilentPeers.
TEnetSession::TLink& TEnetSession::AddLink(ENetPeer* peer) {
  enet_peer_timeout(peer, 0, EnetGivesUpMs, EnetGivesUpMs);
  enet_peer_ping_interval(peer, PingEveryMs);
  auto& link = links_[peer];
  link = std::make_unique<TLink>();
  link->Heard = enet_time_get();
  return *link;
}

// A peer that sent nothing at all for longer than the limit (no message, no acknowledgement,
// not even a ping of its own or the answer to ours) is gone now. ENet's time of the last
// acknowledgement cannot tell: a peer that sends all the time is not heard by it while
// nothing of ours waits for an answer, or while the one thing that does is lost again.
void TEnetSession::DropSilentPeers() {
  const enet_uint32 now = enet_time_get();
  std::vector<ENetPeer*> silent;
  for (auto& [peer, link] : links_) {
    const enet_uint32 quiet = now - link->Heard;  // a later stamp wraps past half
    if (quiet > silenceLimitMs_ && quiet < 0x80000000u) silent.push_back(peer);
  }
  for (ENetPeer* peer : silent) {
    enet_peer_reset(peer);
    if (hosting_)
      Drop(peer);
    else
      HostWent();
  }
}

void TEnetSession::SetSilenceLimit(uint32_t ms) { silenceLimitMs_ = ms; }

// Whatever comes from a peer's address counts as hearing from it.
void TEnetSession::NoteHeard() {
  const ENetAddress& from = host_->receivedAddress;
  for (auto& [peer, link] : links_)
    if (peer->address.host == from.host && peer->address.port == from.port)
      link->Heard = host_->serviceTime;
}

void TEnetSession::AddHostAddress(const std::string& address) {
  uint32_t host = ResolveHostAddress(address);
  if (std::find(typedHosts_.begin(), typedHosts_.end(), host) == typedHosts_.end())
    typedHosts_.push_back(host);
}

std::unique_ptr<ISessionSearch> TEnetSession::NewSearch() const {
  return std::make_unique<TEnetSearch>(typedHosts_, port_);
}

int TEnetSession::Socket() const { return host_ ? static_cast<int>(host_->socket) : -1; }

// One record into the link's own stream, as one reliable packet on the ordered channel.
void TEnetSession::Send(ENetPeer* peer, const TRecord& record) {
  auto it = links_.find(peer);
  if (it == links_.end()) return;
  if (it->second->Shared) LeaveShared(*it->second);
  std::vector<uint8_t> bytes = EncodeRecord(record);
  std::vector<uint8_t> packed = it->second->Out.Pack(bytes.data(), bytes.size());
  ENetPacket* packet = enet_packet_create(packed.data(), packed.size(), ENET_PACKET_FLAG_RELIABLE);
  if (packet && enet_peer_send(peer, 0, packet) < 0) enet_packet_destroy(packet);
}

void TEnetSession::SendToAll(const std::vector<uint8_t>& message) {
  if (!host_ || message.size() > MaxMessageBytes) return;
  TRecord data{TRecordType::Data, {}, {hosting_ ? self_.Id : ToAll, {}}, {}, message};
  SendToOthers(data, nullptr);
  enet_host_flush(host_);
}

void TEnetSession::SendToSelf(const std::vector<uint8_t>& message) {
  if (host_) Post(TEvent::Message, self_, message);
}

// To every member that was let in (the host, on a member), but the one it came from. A host
// packs it once for the members that share its stream, and for each of the others.
void TEnetSession::SendToOthers(const TRecord& record, const ENetPeer* except) {
  if (hosting_) {
    auto left = links_.find(const_cast<ENetPeer*>(except));
    if (left != links_.end() && left->second->Shared) LeaveShared(*left->second);
    JoinShared(except);
    SendShared(record);
  }
  for (auto& [peer, link] : links_)
    if (peer != except && link->Welcomed && !link->Shared) Send(peer, record);
}

// One record packed once into the shared stream, the same packet to every member sharing it.
void TEnetSession::SendShared(const TRecord& record) {
  if (std::none_of(links_.begin(), links_.end(), [](auto& l) { return l.second->Shared; }))
    return;
  std::vector<uint8_t> bytes = EncodeRecord(record);
  std::vector<uint8_t> packed = shared_.Pack(bytes.data(), bytes.size());
  ENetPacket* packet = enet_packet_create(packed.data(), packed.size(), ENET_PACKET_FLAG_RELIABLE);
  if (!packet) return;
  for (auto& [peer, link] : links_)
    if (link->Shared) enet_peer_send(peer, 0, packet);
  if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

// A member that is sent what the others are not (or not sent what they are) goes back to its
// own stream, which restarts: its receiver took the shared stream's packets since.
void TEnetSession::LeaveShared(TLink& link) {
  link.Shared = false;
  link.Unshared = 0;
  link.Out.Restart();
}

// Members that have gone long enough without a record of their own join the shared stream,
// which restarts so that they unpack it from its next packet; the others only count.
void TEnetSession::JoinShared(const ENetPeer* except) {
  bool joined = false;
  for (auto& [peer, link] : links_) {
    if (peer == except || !link->Welcomed || link->Shared) continue;
    if (++link->Unshared < SharedAfterSends) continue;
    link->Shared = joined = true;
  }
  if (joined) shared_.Restart();
}

void TEnetSession::Pump() {
  if (join_) {
    StepJoin();
  } else {
    if (host_) Read();
    if (host_ && !lost_) DropSilentPeers();
    if (hosting_) GuardSeats();
    if (lost_) Teardown();  // the host went away: the session closes without a word
  }
  Deliver();
}

// What came since the last pump: up to a mark while the members send messages, else plainly.
void TEnetSession::Read() {
  const uint32_t received = received_;
  if (hosting_ && AcknowledgeWithNextSend && quietReads_ < MarkedQuietReads)
    ReadUpToMark();
  else
    ReadOnce();
  quietReads_ = received_ != received ? 0 : std::min(quietReads_ + 1, MarkedQuietReads);
}

// One service reads whatever came; the rest of what it read is taken without asking the
// socket again.
void TEnetSession::ReadOnce() {
  ENetEvent e;
  if (enet_host_service(host_, &e, 0) <= 0) return;
  Handle(e);
  TakeReadEvents();
}

// ENet's service answers what it read before it returns: acknowledgements in datagrams of
// their own, each waking a sleeping member, just before the frame's. Behind a mark this host
// sends itself, the service stops at the mark instead, having read everything that came
// before it, and the acknowledgements wait for the frame. Without the mark (it could not be
// sent, or it was lost), this is a plain read. The mark costs a send of its own: it is sent
// only while members send messages (their keys), not to a session of spectators (whose pings
// are answered at once) or of nobody.
void TEnetSession::ReadUpToMark() {
  if (!SendMark()) return ReadOnce();
  ENetEvent e;
  for (int events = 0; host_ && !lost_ && events < MaxEventsBeforeMark; ++events) {
    if (enet_host_service(host_, &e, 0) <= 0) break;  // all read, and answered: no mark came
    if (!e.peer) break;                               // the mark
    Handle(e);
  }
  TakeReadEvents();
}

// A datagram to this host's own port, numbered, behind everything that has come so far.
bool TEnetSession::SendMark() {
  uint8_t mark[sizeof MarkTag + 4];
  std::memcpy(mark, MarkTag, sizeof MarkTag);
  ++mark_;
  std::memcpy(mark + sizeof MarkTag, &mark_, 4);
  ENetAddress self{htonl(INADDR_LOOPBACK), host_->address.port};
  ENetBuffer buffer{mark, sizeof mark};
  return enet_socket_send(host_->socket, &self, &buffer, 1) == static_cast<int>(sizeof mark);
}

// Whether the datagram just read is one of this host's marks: from its own port, with the tag.
bool TEnetSession::IsMark() const {
  return host_->receivedAddress.host == htonl(INADDR_LOOPBACK) &&
         host_->receivedAddress.port == host_->address.port &&
         host_->receivedDataLength == sizeof MarkTag + 4 &&
         std::memcmp(host_->receivedData, MarkTag, sizeof MarkTag) == 0;
}

// The events of what was read, taken without asking the socket again.
void TEnetSession::TakeReadEvents() {
  ENetEvent e;
  while (host_ && !lost_ && enet_host_check_events(host_, &e) > 0) Handle(e);
}

void TEnetSession::Flush() {
  if (host_) enet_host_flush(host_);
}

void TEnetSession::Handle(const ENetEvent& e) {
  switch (e.type) {
    case ENET_EVENT_TYPE_CONNECT:
      if (hosting_) AddLink(e.peer);
      break;
    case ENET_EVENT_TYPE_RECEIVE:
      ++received_;
      Receive(e.peer, *e.packet);
      enet_packet_destroy(e.packet);
      break;
    case ENET_EVENT_TYPE_DISCONNECT:
      if (hosting_)
        Drop(e.peer);
      else
        HostWent();
      break;
    case ENET_EVENT_TYPE_NONE:
      break;
  }
}

// Unpacks a packet of the link's stream; a broken stream ends the link.
void TEnetSession::Receive(ENetPeer* peer, const ENetPacket& packet) {
  auto it = links_.find(peer);
  if (it == links_.end()) return;
  TLink& link = *it->second;
  std::vector<uint8_t> bytes;
  const size_t limit = hosting_ ? MemberRecordBytes : MaxRecordBytes;
  if (!link.In.Unpack(packet.data, packet.dataLength, limit, bytes)) {
    if (!hosting_) {
      lost_ = true;
      return;
    }
    return Expel(peer, link);
  }
  std::optional<TRecord> record = DecodeRecord(bytes);
  if (!record) {  // not a record of ours: ignored, but it is no hello either
    if (hosting_ && !link.Welcomed) Evict(peer);
    return;
  }
  if (hosting_)
    HostReceive(peer, link, *record);
  else
    MemberReceive(peer, link, *record);
}

// A member says hello first, and is let in only to the session of exactly its name; then
// everything it sends is for all.
void TEnetSession::HostReceive(ENetPeer* peer, TLink& link, TRecord& r) {
  if (!link.Welcomed) {
    const bool hello = r.Type == TRecordType::Hello && link.Challenge.empty();
    if (hello && r.Session == session_ && !r.Member.Name.empty())
      return Key().empty() ? Admit(peer, link, r.Member.Name)
                           : Challenge(peer, link, r.Member.Name);
    if (r.Type == TRecordType::Answer && !link.Challenge.empty())
      return CheckAnswer(peer, link, r.Bytes);
    return Evict(peer);
  }
  if (r.Type != TRecordType::Data) return;
  TSessionPlayer from{link.Member.Id, link.Member.Name};
  std::string notice;
  const TVerdict verdict = link.Budget.Judge(r.Bytes, from.Name, Clock::now(), notice);
  if (!notice.empty()) Notify(notice);
  if (verdict == TVerdict::Skip) return;
  if (verdict == TVerdict::Drop) return Expel(peer, link);
  if (RelayGameMessages || MessageKind(r.Bytes) != KindGame) {
    SendToOthers({TRecordType::Data, {}, link.Member, {}, r.Bytes}, peer);
    enet_host_flush(host_);
  }
  Post(TEvent::Message, from, std::move(r.Bytes));
}

// A session with a password: the member that said hello is challenged to prove it holds the key.
void TEnetSession::Challenge(ENetPeer* peer, TLink& link, const std::string& name) {
  link.Wanted = name;
  link.Challenge = NewChallenge();
  Send(peer, {TRecordType::Challenge, {}, {}, {}, link.Challenge});
  enet_host_flush(host_);
}

// The member's answer: its own challenge, then its proof. A wrong one is turned away at once;
// a right one gets the host's proof, then the welcome.
void TEnetSession::CheckAnswer(ENetPeer* peer, TLink& link, const std::vector<uint8_t>& answer) {
  const std::string key = Key();
  if (answer.size() != ChallengeBytes + ProofBytes) return Evict(peer);
  const std::vector<uint8_t> theirs(answer.begin(), answer.begin() + ChallengeBytes);
  const std::vector<uint8_t> proof(answer.begin() + ChallengeBytes, answer.end());
  if (!ProofHolds(proof, key, "member", link.Challenge, theirs)) return Evict(peer);
  Send(peer, {TRecordType::Proof, {}, {}, {}, ProofOf(key, "host", theirs, link.Challenge)});
  Admit(peer, link, link.Wanted);
}

// Gives the member its identifier and the list of those already there, and tells them.
void TEnetSession::Admit(ENetPeer* peer, TLink& link, const std::string& wanted) {
  const std::string name =
      UnusedName(wanted, [this](const std::string& n) { return NameTaken(n); });
  waiting_.erase(peer);
  TRecord welcome{TRecordType::Welcome, {}, {nextId_++, name}, {{self_.Id, self_.Name}}, {}};
  for (auto& [other, l] : links_)
    if (l->Welcomed) welcome.Others.push_back(l->Member);
  welcome.Others.push_back(welcome.Member);  // its name here, which may not be the one it asked
  link.Member = welcome.Member;
  Send(peer, welcome);
  SendToOthers({TRecordType::Joined, {}, link.Member, {}, {}}, peer);
  link.Welcomed = true;
  link.Unshared = SharedAfterSends;  // nothing of its own to wait out
  enet_host_flush(host_);
  Post(TEvent::Added, {link.Member.Id, link.Member.Name});
}

// A member hears of its own admission, of the others coming and going, and their messages.
void TEnetSession::MemberReceive(ENetPeer* peer, TLink& link, TRecord& r) {
  switch (r.Type) {
    case TRecordType::Challenge:
      return AnswerChallenge(peer, link, r.Bytes);
    case TRecordType::Proof:
      return CheckHostProof(link, r.Bytes);
    case TRecordType::Welcome:
      if (link.Welcomed) return;
      if (!Key().empty() && !link.HostProven)
        return Refuse("The host of " + Quoted(session_) +
                      " does not know the session's password: it is not the host you meant.");
      link.Welcomed = true;
      self_.Id = r.Member.Id;
      for (const TMemberEntry& m : r.Others)
        if (m.Id == self_.Id)
          TakeName(m.Name);
        else
          names_[m.Id] = m.Name;
      return;
    case TRecordType::Joined:
      names_[r.Member.Id] = r.Member.Name;
      return Post(TEvent::Added, {r.Member.Id, r.Member.Name});
    case TRecordType::Left: {
      auto it = names_.find(r.Member.Id);
      if (it == names_.end()) return;
      TSessionPlayer gone{it->first, it->second};
      names_.erase(it);
      return Post(TEvent::Deleted, gone);
    }
    case TRecordType::Data: {
      auto it = names_.find(r.Member.Id);
      TSessionPlayer from{r.Member.Id, it == names_.end() ? std::string() : it->second};
      return Post(TEvent::Message, from, std::move(r.Bytes));
    }
    case TRecordType::Hello:
    case TRecordType::Answer:
      return;
  }
}

// The host's challenge: answered with one of this member's own and the proof of the key.
void TEnetSession::AnswerChallenge(ENetPeer* peer, TLink& link,
                                   const std::vector<uint8_t>& challenge) {
  const std::string key = Key();
  if (key.empty())
    return Refuse("The session " + Quoted(session_) +
                  " asks for a password: give it with --password or in the extras file.");
  if (!link.Challenge.empty() || challenge.size() != ChallengeBytes) return Refuse("");
  link.Challenge = NewChallenge();
  link.Answered = challenge;
  std::vector<uint8_t> answer = link.Challenge;
  const std::vector<uint8_t> proof = ProofOf(key, "member", challenge, link.Challenge);
  answer.insert(answer.end(), proof.begin(), proof.end());
  Send(peer, {TRecordType::Answer, {}, {}, {}, answer});
  enet_host_flush(host_);
}

// The host's proof of the key: without it this member leaves before it is welcomed.
void TEnetSession::CheckHostProof(TLink& link, const std::vector<uint8_t>& proof) {
  link.HostProven =
      !link.Challenge.empty() && ProofHolds(proof, Key(), "host", link.Challenge, link.Answered);
  if (!link.HostProven)
    Refuse("The host of " + Quoted(session_) +
           " does not know the session's password: it is not the host you meant.");
}

// The host went; right after this member's answer to its challenge that says the password
// was not the session's.
void TEnetSession::HostWent() {
  lost_ = true;
  auto link = links_.begin();
  if (link != links_.end() && !link->second->Challenge.empty() && !link->second->Welcomed)
    refusal_ = "The session " + Quoted(session_) + " turned this member away: its password is " +
               "not the session's.";
}

// This member leaves its host, and a join that waits says why (nothing said: it is silent).
void TEnetSession::Refuse(const std::string& why) {
  refusal_ = why;
  lost_ = true;
}

// The name the host gave this member: the one asked for, or when that was taken another.
void TEnetSession::TakeName(const std::string& name) {
  if (name.empty() || name == self_.Name) return;
  Notify("The name " + self_.Name + " is taken in this session: you are " + name + " there.");
  self_.Name = name;
}

// A member went (it left, timed out or broke its stream): the others hear of it.
void TEnetSession::Drop(ENetPeer* peer) {
  waiting_.erase(peer);
  auto it = links_.find(peer);
  if (it == links_.end()) return;
  std::unique_ptr<TLink> link = std::move(it->second);
  links_.erase(it);
  if (!link->Welcomed) return;
  SendToOthers({TRecordType::Left, {}, {link->Member.Id, {}}, {}, {}}, nullptr);
  enet_host_flush(host_);
  Post(TEvent::Deleted, {link->Member.Id, link->Member.Name});
}

// A member that sent what no member sends (a broken stream, a message too large for its
// kind) goes, and the host is told.
void TEnetSession::Expel(ENetPeer* peer, const TLink& link) {
  if (link.Welcomed) Notify(link.Member.Name + " sent what no member sends, and was dropped.");
  enet_peer_disconnect_now(peer, 0);
  Drop(peer);
}

// A peer that has not said a proper hello: its seat is free at once, and nobody hears of it.
void TEnetSession::Evict(ENetPeer* peer) {
  enet_peer_disconnect_now(peer, 0);
  links_.erase(peer);
  waiting_.erase(peer);
}

// Seats go to those who say hello: a peer that does not within HelloWithinMs goes, no address
// keeps more than a few waiting, and the oldest waiting peer goes whenever the last seat is
// taken, so that a proper member always finds one.
void TEnetSession::GuardSeats() {
  const TGuardClock::time_point now = TGuardClock::now();
  std::vector<std::pair<TGuardClock::time_point, ENetPeer*>> waiting;
  size_t busy = 0;
  for (ENetPeer* p = host_->peers; p < host_->peers + host_->peerCount; ++p) {
    if (p->state == ENET_PEER_STATE_DISCONNECTED) {
      waiting_.erase(p);
      continue;
    }
    ++busy;
    auto link = links_.find(p);
    if (link != links_.end() && link->second->Welcomed) continue;
    const TGuardClock::time_point since = waiting_.emplace(p, now).first->second;
    if (now - since <= std::chrono::milliseconds(HelloWithinMs)) {
      waiting.emplace_back(since, p);
      continue;
    }
    Evict(p);
    --busy;
  }
  std::sort(waiting.begin(), waiting.end());
  std::map<uint32_t, int> perAddress;
  for (auto& [since, p] : waiting) {
    if (++perAddress[p->address.host] <= WaitingPerAddress) continue;
    Evict(p);
    --busy;
    p = nullptr;
  }
  for (auto& [since, p] : waiting) {
    if (busy + 1 < host_->peerCount) break;
    if (!p) continue;
    Evict(p);
    --busy;
  }
}

// Whether a member (or the host) already goes by this name.
bool TEnetSession::NameTaken(const std::string& name) const {
  if (name == self_.Name) return true;
  for (auto& [peer, link] : links_)
    if (link->Welcomed && link->Member.Name == name) return true;
  return false;
}

void TEnetSession::Notify(const std::string& text) {
  Post(TEvent::Notice, self_, std::vector<uint8_t>(text.begin(), text.end()));
}

void TEnetSession::Post(decltype(TEvent::Kind) kind, const TSessionPlayer& player,
                        std::vector<uint8_t> bytes) {
  events_.push_back({kind, player, std::move(bytes)});
}

// Hands the events over one by one; a handler may pump again or close the session.
void TEnetSession::Deliver() {
  while (!events_.empty()) {
    TEvent e = std::move(events_.front());
    events_.pop_front();
    if (e.Kind == TEvent::Message && OnMessage) OnMessage(e.Player, e.Bytes.data(), e.Bytes.size());
    if (e.Kind == TEvent::Added && OnAddPlayer) OnAddPlayer(e.Player);
    if (e.Kind == TEvent::Deleted && OnDeletePlayer) OnDeletePlayer(e.Player);
    if (e.Kind == TEvent::Notice && OnNotice) OnNotice(std::string(e.Bytes.begin(), e.Bytes.end()));
  }
}

// A search reaching the host: answered with the session's name, kept away from ENet.
bool TEnetSession::AnswerDiscovery() {
  if (!IsDiscoveryRequest(host_->receivedData, host_->receivedDataLength)) return false;
  int members = 1;
  for (auto& [peer, link] : links_) members += link->Welcomed;
  std::vector<uint8_t> reply =
      AsksForCensus(host_->receivedData, host_->receivedDataLength)
          ? DiscoveryReply(session_, self_.Name,
                           Census ? Census(members) : TSessionCensus{members, 0})
          : DiscoveryReply(session_, self_.Name, members);
  if (!answers_.MayAnswer(host_->receivedAddress.host, host_->receivedDataLength, reply.size(),
                          Clock::now()))
    return true;  // a question all the same: kept away from ENet
  ENetBuffer buffer{reply.data(), reply.size()};
  enet_socket_send(host_->socket, &host_->receivedAddress, &buffer, 1);
  return true;
}

// Datagrams that are not ENet's: this host's marks and searches for sessions. The last mark
// sent ends the service with an event of no peer; an older one (left behind by a read that
// ended early) is dropped.
int TEnetSession::Intercept(ENetHost* host, ENetEvent* event) {
  auto it = Hosts().find(host);
  if (it == Hosts().end()) return 0;
  TEnetSession& s = *it->second;
  s.NoteHeard();
  if (!s.hosting_) return 0;
  if (s.IsMark()) {
    uint32_t number;
    std::memcpy(&number, host->receivedData + sizeof MarkTag, 4);
    if (event && number == s.mark_) *event = {ENET_EVENT_TYPE_RECEIVE, nullptr, 0, 0, nullptr};
    return 1;
  }
  return s.AnswerDiscovery() ? 1 : 0;
}

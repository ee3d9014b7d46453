#include "net/enet/Discovery.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "net/enet/WireBytes.h"

namespace {
// Every discovery datagram starts with these bytes, then a version byte: 1 for every question
// and the answer without watchers, 2 for the answer that counts them apart.
constexpr char Magic[4] = {'O', 'F', 'U', 'L'};
constexpr uint8_t Version = 1;
constexpr uint8_t CensusVersion = 2;
enum : uint8_t { Question = '?', Answer = '!' };
// Bytes before the answer's fields: magic, version, type.
constexpr size_t Lead = sizeof Magic + 2;
// A question is padded to this size, so that the answer is never much larger: a search cannot
// be made to send more than it was sent.
constexpr size_t QuestionBytes = 256;
// How long a join that found its session waits for another host answering for it.
constexpr auto SecondAnswerWait = std::chrono::milliseconds(150);
// Datagrams read by one Collect, so that a flood cannot hold the game up.
constexpr int MaxReadsPerCollect = 256;

// The lead bytes of a datagram of `type`.
std::vector<uint8_t> LeadBytes(uint8_t type, uint8_t version = Version) {
  std::vector<uint8_t> d(Magic, Magic + sizeof Magic);
  d.push_back(version);
  d.push_back(type);
  return d;
}

// Whether a datagram starts with the lead bytes of `type`.
bool HasLead(const uint8_t* data, size_t size, uint8_t type, uint8_t version = Version) {
  return size >= Lead && std::memcmp(data, Magic, sizeof Magic) == 0 &&
         data[sizeof Magic] == version && data[sizeof Magic + 1] == type;
}

// The answer's head: its lead and the two names.
TWireWriter AnswerHead(uint8_t version, const std::string& session, const std::string& host) {
  TWireWriter w(LeadBytes(Answer, version));
  w.Name(session);
  w.Name(host);
  return w;
}

// A count as its one byte.
uint8_t CountByte(int n) { return static_cast<uint8_t>(std::clamp(n, 0, 255)); }

}  // namespace

std::vector<uint8_t> DiscoveryRequest() {
  std::vector<uint8_t> d = LeadBytes(Question);
  d.push_back(CensusVersion);  // the newest answer this build reads
  d.resize(QuestionBytes, 0);
  return d;
}

bool IsDiscoveryRequest(const uint8_t* data, size_t size) { return HasLead(data, size, Question); }

bool AsksForCensus(const uint8_t* data, size_t size) {
  return IsDiscoveryRequest(data, size) && size > Lead && data[Lead] >= CensusVersion;
}

std::vector<uint8_t> DiscoveryReply(const std::string& session, const std::string& host,
                                    int members) {
  TWireWriter w = AnswerHead(Version, session, host);
  w.U8(CountByte(members));
  return std::move(w.out);
}

std::vector<uint8_t> DiscoveryReply(const std::string& session, const std::string& host,
                                    TSessionCensus census) {
  TWireWriter w = AnswerHead(CensusVersion, session, host);
  w.U8(CountByte(census.Players));
  w.U8(CountByte(census.Watching));
  return std::move(w.out);
}

std::optional<TFoundSession> ParseDiscoveryReply(const uint8_t* data, size_t size) {
  const bool census = HasLead(data, size, Answer, CensusVersion);
  if (!census && !HasLead(data, size, Answer)) return std::nullopt;
  TWireReader in(data, size, Lead);
  TFoundSession s;
  s.Name = in.Name();
  s.HostName = in.Name();
  s.Members = in.U8();
  if (census) s.Watching = in.U8();
  if (!in.Whole()) return std::nullopt;
  return s;
}

std::optional<TFoundSession> ChooseSessionHost(const std::vector<TFoundSession>& found,
                                               const std::string& session,
                                               const std::vector<uint32_t>& typed) {
  std::vector<TFoundSession> hosts, typedHosts;
  for (const TFoundSession& f : found) {
    if (f.Name != session) continue;
    hosts.push_back(f);
    if (std::find(typed.begin(), typed.end(), f.Host) != typed.end()) typedHosts.push_back(f);
  }
  if (hosts.size() <= 1) return hosts.empty() ? std::nullopt : std::optional(hosts[0]);
  if (typedHosts.size() == 1) return typedHosts[0];
  std::string addresses;
  for (size_t i = 0; i < hosts.size(); ++i)
    addresses += (i == 0                  ? ""
                  : i + 1 == hosts.size() ? " and "
                                          : ", ") +
                 DottedAddress(hosts[i].Host) + ":" + std::to_string(hosts[i].Port);
  throw TNetError("Several hosts answer for the session \"" + session + "\": " + addresses +
                  ". Name the one to join with --host ADDRESS (or pick it in Net Options -> "
                  "Connect).");
}

std::optional<TFoundSession> THostChoice::Pick(const std::vector<TFoundSession>& found,
                                               std::chrono::steady_clock::time_point now) {
  std::optional<TFoundSession> host = ChooseSessionHost(found, session_, typed_);
  if (!host) return std::nullopt;
  if (!firstAnswer_) firstAnswer_ = now;
  if (now - *firstAnswer_ < SecondAnswerWait) return std::nullopt;
  return host;
}

std::vector<uint32_t> BroadcastAddresses() {
  std::vector<uint32_t> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
    if (!(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK)) continue;
    if (!(a->ifa_flags & IFF_BROADCAST) || !a->ifa_broadaddr) continue;
    out.push_back(reinterpret_cast<sockaddr_in*>(a->ifa_broadaddr)->sin_addr.s_addr);
  }
  freeifaddrs(list);
  return out;
}

TSessionBrowser::TSessionBrowser() : socket_(enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM)) {
  if (socket_ == ENET_SOCKET_NULL) throw TNetError("Cannot open a network socket.");
  enet_socket_set_option(socket_, ENET_SOCKOPT_NONBLOCK, 1);
  enet_socket_set_option(socket_, ENET_SOCKOPT_BROADCAST, 1);
}

TSessionBrowser::~TSessionBrowser() { enet_socket_destroy(socket_); }

void TSessionBrowser::Ask(const std::vector<uint32_t>& hosts, uint16_t port) {
  std::vector<uint8_t> q = DiscoveryRequest();
  ENetBuffer buffer{q.data(), q.size()};
  for (uint32_t host : hosts) {
    ENetAddress to{host, port};
    enet_socket_send(socket_, &to, &buffer, 1);
  }
}

void TSessionBrowser::Collect() {
  uint8_t data[600];
  for (int read = 0; read < MaxReadsPerCollect; ++read) {
    ENetAddress from{};
    ENetBuffer buffer{data, sizeof data};
    int n = enet_socket_receive(socket_, &from, &buffer, 1);
    if (n == 0) return;   // nothing more waiting
    if (n < 0) continue;  // an error, or a datagram too large to be an answer
    std::optional<TFoundSession> s = ParseDiscoveryReply(data, static_cast<size_t>(n));
    if (!s) continue;
    s->Host = from.host;
    s->Port = from.port;
    auto same = std::find_if(found_.begin(), found_.end(), [&](const TFoundSession& f) {
      return f.Host == from.host && f.Port == from.port;
    });
    if (same != found_.end())
      *same = *s;
    else
      found_.push_back(*s);
  }
}

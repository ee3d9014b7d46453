#pragma once
// The network session as the game and its windows see it, whatever carries it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// One member of a network session as the game sees it.
struct TSessionPlayer {
  uint32_t Id = 0;   // the session's identifier of the member (never 0)
  std::string Name;  // the name the member joined with (made unique by the host)
};

// The identifier of the member that created the session, the only one whose frames count.
inline constexpr uint32_t HostMemberId = 1;

// A failure of the network layer, with a text for the error box.
class TNetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a host says of its session when a search asks.
struct TFoundSession {
  std::string Name;      // the session's name
  std::string HostName;  // the host's player name
  int Members = 0;       // players in the session (an older host counts every machine in it)
  uint32_t Host = 0;     // the host's address, in network order
  uint16_t Port = 0;     // the port it listens on
  int Watching = 0;      // members that only watch (an older host never tells)
};

// Who is in a session, as a host tells those who search.
struct TSessionCensus {
  int Players = 0;   // members that play, the host's own players' machine included
  int Watching = 0;  // members that only watch
};

// Looks for sessions without blocking: every Ask sends the question again, and Collect reads
// the answers that have come since.
class ISessionSearch {
 public:
  virtual ~ISessionSearch() = default;
  // Asks where the provider of this name looks and at the run's host addresses; on the local
  // network also at `host` when it is a numeric address (a name is looked up only to join).
  virtual void Ask(const std::string& provider, const std::string& host) = 0;
  // The sessions that answered since the last Collect, each host once with its newest answer.
  virtual std::vector<TFoundSession> Collect() = 0;
};

// A network session: a group of machines that deliver whole messages to each other, in order
// and with guaranteed delivery. Every handler runs on the main thread.
class ISession {
 public:
  virtual ~ISession() = default;
  // A message arrived: the sender, the bytes and their delivered length.
  std::function<void(const TSessionPlayer& from, const uint8_t* data, size_t size)> OnMessage;
  std::function<void(const TSessionPlayer&)> OnAddPlayer;     // a member came (or we opened)
  std::function<void(const TSessionPlayer&)> OnDeletePlayer;  // a member left
  // Something the user should know of the session (a member flooding, a name taken).
  std::function<void(const std::string&)> OnNotice;
  // The session password's key (hex, as the extras file keeps it), asked whenever a member
  // joins; empty or unset: no password.
  std::function<std::string()> SessionKey;
  // Runs whenever the socket comes or goes (before it closes, after it opens).
  std::function<void()> OnSocketChanged;
  // A host's count of players and watchers among the `machines` in its session (itself
  // included), for a search's answer; unset: every machine counts as a player.
  std::function<TSessionCensus(int machines)> Census;

  // Chooses the service provider by name and closes any open session; an empty name leaves
  // none chosen. Throws TNetError for a name that is not a provider.
  virtual void SelectProvider(const std::string& name) = 0;
  // Creates a new session (host) or joins the one of exactly this name, with the local
  // player's name. Throws TNetError on every failure, leaving no session open.
  virtual void Open(const std::string& session, const std::string& player, bool create) = 0;
  // Begins joining the session of exactly this name without waiting: the search and the
  // handshake go on in Pump, and OnJoined runs once, with an empty text when the session is
  // open or with the failure's text (the same as Open's) when none is. Throws TNetError at once
  // for what needs no network (no provider, an empty name). Close cancels it.
  virtual void BeginJoin(const std::string& session, const std::string& player) {
    std::string failure;
    try {
      Open(session, player, false);
    } catch (const TNetError& e) {
      failure = e.what();
    }
    if (OnJoined) OnJoined(failure);
  }
  std::function<void(const std::string& failure)> OnJoined;
  // Leaves the session, if one is open, or stops joining one.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // To every other member of the session (identifier 0); nothing without a session.
  virtual void SendToAll(const std::vector<uint8_t>& message) = 0;
  // To this machine itself, through the same receiving path; nothing without a session.
  virtual void SendToSelf(const std::vector<uint8_t>& message) = 0;

  // A host address (numeric or a name) that joining asks besides the provider's own, for the
  // rest of the run. Throws TNetError when it cannot be resolved.
  virtual void AddHostAddress(const std::string& address) = 0;
  // A search for sessions, which asks the host addresses of the run too. Throws TNetError
  // when it cannot be made.
  virtual std::unique_ptr<ISessionSearch> NewSearch() const = 0;
  // Receives, resends and checks time-outs, then hands every event to the handlers.
  virtual void Pump() = 0;
  // The socket to watch for arrivals; -1 while no session is open.
  virtual int Socket() const = 0;
  // The session's identifier of this machine; 0 while no session is open.
  virtual uint32_t SelfId() const { return 0; }
};

// The session the game sends through: the window's, or a null one that reaches no one.
extern ISession* Session;
// Puts the null session back, closed (when the real one goes away).
void UseNullSession();
// A new session over the network library (ENet) on the game port `port`, closed.
std::unique_ptr<ISession> NewNetworkSession(uint16_t port);

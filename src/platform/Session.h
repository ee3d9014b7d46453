#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// One member of a network session as the game sees it.
struct TSessionPlayer {
  uint32_t Id = 0;   // the session's identifier of the member (never 0)
  std::string Name;  // the name the member joined with
};

// A failure of the network layer, with a text for the error box.
class TNetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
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

  // Chooses the service provider by name and closes any open session; an empty name leaves
  // none chosen. Throws TNetError for a name that is not a provider.
  virtual void SelectProvider(const std::string& name) = 0;
  // Creates a new session (host) or joins the one of exactly this name, with the local
  // player's name. Throws TNetError on every failure, leaving no session open.
  virtual void Open(const std::string& session, const std::string& player, bool create) = 0;
  // Leaves the session, if one is open.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // To every other member of the session (identifier 0); nothing without a session.
  virtual void SendToAll(const std::vector<uint8_t>& message) = 0;
  // To this machine itself, through the same receiving path; nothing without a session.
  virtual void SendToSelf(const std::vector<uint8_t>& message) = 0;
};

#pragma once
// A null session that remembers what it was asked, the game's session while it lives.
#include <string>
#include <vector>

#include "net/NullSession.h"

class TSpySession : public TNullSession {
 public:
  // One Open the session was asked for.
  struct TOpen {
    std::string Session, Player;
    bool Create;
  };
  TSpySession() { ::Session = this; }
  ~TSpySession() override {
    if (::Session == this) UseNullSession();
  }
  TSpySession(const TSpySession&) = delete;
  TSpySession& operator=(const TSpySession&) = delete;

  void SelectProvider(const std::string& name) override { Providers.push_back(name); }
  // Fails as told, closed; otherwise opens.
  void Open(const std::string& s, const std::string& p, bool create) override {
    Opens.push_back({s, p, create});
    if (FailOpen.empty()) return TNullSession::Open(s, p, create);
    Close();
    throw TNetError(FailOpen);
  }
  void SendToAll(const std::vector<uint8_t>& m) override { ToAll.push_back(m); }
  void SendToSelf(const std::vector<uint8_t>& m) override { ToSelf.push_back(m); }

  std::string FailOpen;  // when not empty, Open throws TNetError with this text
  std::vector<std::string> Providers;
  std::vector<TOpen> Opens;
  std::vector<std::vector<uint8_t>> ToAll, ToSelf;
};

#pragma once
// A session that reaches no one: the game's until a window brings a real one, and the
// simulator's base for writing what is sent to a file.
#include "net/Session.h"

class TNullSession : public ISession {
 public:
  void SelectProvider(const std::string&) override {}
  void Open(const std::string&, const std::string&, bool) override { open_ = true; }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  void SendToAll(const std::vector<uint8_t>&) override {}
  void SendToSelf(const std::vector<uint8_t>&) override {}
  void AddHostAddress(const std::string&) override {}
  std::unique_ptr<ISessionSearch> NewSearch() const override;
  void Pump() override {}
  int Socket() const override { return -1; }

 private:
  bool open_ = false;
};

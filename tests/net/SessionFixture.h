#pragma once
// Sessions of several machines in one process, on the loopback provider and a port of the
// test's own, pumped together in one loop.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/Providers.h"
#include "net/enet/EnetSession.h"
#include "support/FreePort.h"

// One machine: its session and everything its handlers were told.
struct TMachine {
  explicit TMachine(uint16_t port) : Session(port) {
    Session.OnMessage = [this](const TSessionPlayer& from, const uint8_t* d, size_t n) {
      Messages.push_back({from, std::vector<uint8_t>(d, d + n)});
    };
    Session.OnAddPlayer = [this](const TSessionPlayer& p) { Added.push_back(p.Name); };
    Session.OnDeletePlayer = [this](const TSessionPlayer& p) { Deleted.push_back(p.Name); };
    Session.OnNotice = [this](const std::string& text) { Notices.push_back(text); };
  }
  struct TMessage {
    TSessionPlayer From;
    std::vector<uint8_t> Bytes;
  };
  TEnetSession Session;
  std::vector<TMessage> Messages;
  std::vector<std::string> Added, Deleted, Notices;
  bool Stopped = false;  // no longer pumped: the machine went silent
};

class SessionFixture : public ::testing::Test {
 protected:
  // A machine with the loopback provider selected; every machine pumps the others while
  // it waits to join.
  TMachine& AddMachine() {
    machines_.push_back(std::make_unique<TMachine>(port_));
    TMachine& m = *machines_.back();
    m.Session.SelectProvider(ProviderNames()[1]);
    m.Session.WhileWaiting = [this, &m] { PumpAllBut(&m); };
    return m;
  }
  TMachine& Host(const std::string& session = "Night", const std::string& player = "Ann") {
    TMachine& m = AddMachine();
    m.Session.Open(session, player, true);
    return m;
  }
  TMachine& Member(const std::string& player, const std::string& session = "Night") {
    TMachine& m = AddMachine();
    m.Session.Open(session, player, false);
    return m;
  }

  void PumpAllBut(const TMachine* skip) {
    for (auto& m : machines_)
      if (m.get() != skip && !m->Stopped) m->Session.Pump();
  }
  // Pumps every machine until `done` holds or `ms` pass; whether it held.
  bool PumpUntil(const std::function<bool()>& done, int ms = 3000) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() >= until) return false;
      PumpAllBut(nullptr);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Pumps for a while, to let whatever would arrive arrive.
  void Settle(int ms = 100) {
    PumpUntil([] { return false; }, ms);
  }

  uint16_t port_ = FreeLoopbackPort();
  std::vector<std::unique_ptr<TMachine>> machines_;
};

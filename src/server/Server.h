#pragma once
// The dedicated server: a session nobody sits at, running match after match. It starts a
// match once enough people are in, fills the other slots with computer players, pauses on the
// score screen, and starts the next match with the same members when one slot has its points.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <memory>
#include <string>

#include "server/Lateness.h"
#include "server/RouterPort.h"
#include "server/ServerConfig.h"
#include "server/SlotTable.h"

// Set from signal handlers: end the server, reread the server file before the next match.
extern volatile std::sig_atomic_t ServerStopAsked;
extern volatile std::sig_atomic_t ServerRereadAsked;

class TEnetSession;
struct TSessionPlayer;

class TDedicatedServer {
 public:
  // `configPath` is reread on request; empty when the server runs on defaults and options.
  TDedicatedServer(TServerConfig config, std::string configPath, std::vector<std::string> args);
  ~TDedicatedServer();
  // Opens the session and serves until a stop is asked; an error text, empty after a clean end.
  std::string Run();

 private:
  using Clock = std::chrono::steady_clock;
  enum class TPhase { Gathering, Playing, ScoreScreen };

  std::string Open();
  void ServeFrame();
  void StartNextMatch();
  void EndOfRound();
  bool RoundTimeIsUp() const;
  void RereadIfAsked();
  bool EnoughPeople() const;
  void WaitForFrame();
  void Joined(const TSessionPlayer& p);
  void Left(const TSessionPlayer& p);
  void Arrived(const TSessionPlayer& from, const uint8_t* data, size_t size);
  void TakeKeys(uint32_t member, const uint8_t* keys, int32_t count);
  void GiveSlots(uint8_t slots);
  void ReturnSlotsToComputer(uint8_t slots);
  void AnnounceSlots();
  void Say(const std::string& line);
  std::string SlotName(int slot) const;
  std::string LoadSummary() const;

  TServerConfig config_;
  std::string configPath_;
  std::vector<std::string> args_;  // the command line, applied again over a reread file
  std::unique_ptr<TEnetSession> session_;
  TSlotTable slots_;
  TPhase phase_ = TPhase::Gathering;
  Clock::time_point nextFrame_, pauseUntil_;
  int32_t scoresBefore_[4] = {};
  int64_t matches_ = 0, rounds_ = 0;
  int64_t roundFrames_ = 0;  // frames of play in this round
  TLateness lateness_;       // of every frame since the start

  std::unique_ptr<TServerRouter> router_;  // the game port on the router, while OpenPort says
};

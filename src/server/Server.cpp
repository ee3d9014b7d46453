// The dedicated server's loop: the session serviced between frames on the frame timer's
// interval, the round phases driven by the clock instead of a person's Enter.
#include "server/Server.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

#include "bots/bots.h"
#include "core/Sizes.h"
#include "match/Recorder.h"
#include "match/ReplayFolder.h"
#include "net/Slots.h"
#include "net/enet/EnetSession.h"
#include "net/net.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "players/players.h"
#include "server/Log.h"
#include "settings/Extras.h"
#include "settings/settings.h"
#include "shell/shell.h"

volatile std::sig_atomic_t ServerStopAsked = 0;
volatile std::sig_atomic_t ServerRereadAsked = 0;

namespace {
// The null pieces the rules need without a window, installed once for the whole run.
TNullPlatform& Nulls() {
  static TNullPlatform nulls;
  return nulls;
}

// The level's name for the log.
const char* LevelName(uint8_t level) {
  return level == BotEasy ? "easy" : level == BotHard ? "hard" : "normal";
}

// The provider's full name from the server file's short one.
std::string ProviderFullName(const std::string& shortName) {
  return ProviderNames()[shortName == "loopback" ? 1 : 0];
}
}  // namespace

TDedicatedServer::TDedicatedServer(TServerConfig config, std::string configPath,
                                   std::vector<std::string> args)
    : config_(std::move(config)), configPath_(std::move(configPath)), args_(std::move(args)) {}

TDedicatedServer::~TDedicatedServer() {
  if (session_) session_->Close();
  UseNullSession();
}

// Loads the settings, takes every slot as remote or the computer's, and creates the session.
std::string TDedicatedServer::Open() {
  Nulls().Install();
  const uint32_t seed = static_cast<uint32_t>(Clock::now().time_since_epoch().count());
  ResetGame();
  try {
    ReadSettingsFile(config_.Settings, Settings);
  } catch (const TIOError& e) {
    return config_.Settings + ": " + e.what();
  }
  ApplyLoadedSettings();
  RandSeed = seed;
  try {
    session_ = std::make_unique<TEnetSession>(config_.Port);
  } catch (const TNetError& e) {
    return e.what();
  }
  session_->RelayGameMessages = false;       // the members draw only the frames
  session_->AcknowledgeWithNextSend = true;  // the frame carries what the pump read
  ::Session = session_.get();
  ConnectPlatform();
  session_->OnAddPlayer = [this](const TSessionPlayer& p) { Joined(p); };
  session_->OnDeletePlayer = [this](const TSessionPlayer& p) { Left(p); };
  session_->OnMessage = [this](const TSessionPlayer& f, const uint8_t* d, size_t n) {
    Arrived(f, d, n);
  };
  session_->Census = [this](int) {  // people in, the server itself not counted
    TSessionCensus c;
    for (const TSlotTable::TMember& m : slots_.Members())
      ++(m.Asked && !m.Wanted ? c.Watching : c.Players);
    return c;
  };
  for (int i = 0; i < PlayerSlots; ++i) Settings.PlayerEnabled[i] = Settings.PlayerRemote[i] = 1;
  BotSettings.TakeOverLevel = config_.BotLevel;
  ReturnSlotsToComputer(slots_.ComputerSlots());
  Settings.DefaultProvider.Set(ProviderFullName(config_.Provider));
  NetRunNames = {config_.Session, config_.Name, "", ""};
  try {
    ToggleServerRole();
  } catch (const TNetError& e) {
    return e.what();
  }
  NetCadence = 1;
  return "";
}

std::string TDedicatedServer::Run() {
  if (std::string e = Open(); !e.empty()) return e;
  LogEvent("start", "session=\"" + config_.Session + "\" port=" + std::to_string(config_.Port) +
                        " provider=" + config_.Provider + " settings=" + config_.Settings +
                        " bots=" + LevelName(config_.BotLevel) +
                        " points=" + std::to_string(config_.WinPoints) +
                        " min-players=" + std::to_string(config_.MinPlayers));
  router_ = std::make_unique<TServerRouter>(
      [](const TInternetState& s) { LogEvent("internet", InternetLogText(s)); });
  router_->Follow(config_);
  Extras.RecordReplays = config_.RecordReplays;
  std::optional<TReplayRecorder> recorder;
  if (config_.RecordReplays) recorder.emplace(ReplayPathOfNewMatch);
  nextFrame_ = Clock::now();
  while (!ServerStopAsked) {
    WaitForFrame();
    if (ServerStopAsked) break;
    ServeFrame();
    session_->Flush();  // what the pump read is acknowledged even in a frame that sent nothing
  }
  LogEvent("stop", "members=" + std::to_string(slots_.Members().size()) + " " + LoadSummary());
  session_->Close();  // every member sees the session end
  router_.reset();    // and the router forgets the port
  return "";
}

// Sleeps to the microsecond until the next frame is due, then services the session once:
// what came meanwhile (keys, acknowledgements, pings) is all handled in one wake, since the
// keys count only from the next frame anyway, and acknowledged in the frame's datagrams. A
// frame every 17 ms is often enough for ENet's resends and pings.
void TDedicatedServer::WaitForFrame() {
  const auto due =
      std::chrono::duration_cast<std::chrono::nanoseconds>(nextFrame_.time_since_epoch());
  const timespec at{static_cast<time_t>(due.count() / 1000000000),
                    static_cast<long>(due.count() % 1000000000)};
  while (!ServerStopAsked && Clock::now() < nextFrame_)
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);  // a signal cuts it short
  lateness_.Add(
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - nextFrame_).count());
  nextFrame_ += std::chrono::milliseconds(Platform.Timer->Interval());
  // After a stall (the machine was busy) the schedule starts again rather than racing.
  if (Clock::now() - nextFrame_ > std::chrono::milliseconds(250)) nextFrame_ = Clock::now();
  session_->Pump();
}

// What the run cost: frames, CPU per frame, and how late the frames started.
std::string TDedicatedServer::LoadSummary() const {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  const double cpuUs = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e6 +
                       static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
  const int64_t frames = std::max<int64_t>(lateness_.Frames(), 1);
  char text[160];
  std::snprintf(
      text, sizeof text, "frames=%lld cpu-us-per-frame=%.1f late-p99-us=%lld late-max-us=%lld",
      static_cast<long long>(lateness_.Frames()), cpuUs / static_cast<double>(frames),
      static_cast<long long>(lateness_.Percentile(0.99)), static_cast<long long>(lateness_.Max()));
  return text;
}

// One frame of the phase the server is in.
void TDedicatedServer::ServeFrame() {
  switch (phase_) {
    case TPhase::Gathering:
      RereadIfAsked();  // no match is on: the file may change how many must be in
      if (EnoughPeople()) StartNextMatch();
      return;
    case TPhase::Playing:
      ++roundFrames_;
      if (RoundTimeIsUp()) {  // two computer players can circle each other for ever
        Waiting = true;
        DrawScoreScreen();
        SendFrame();
      } else {
        FrameTick();
      }
      if (Waiting) EndOfRound();
      return;
    case TPhase::ScoreScreen:
      if (Clock::now() < pauseUntil_) return;
      if (!EnoughPeople()) {
        LogEvent("wait", "too few people in: " + std::to_string(slots_.Playing()) + " of " +
                             std::to_string(config_.MinPlayers));
        phase_ = TPhase::Gathering;
        return;
      }
      std::copy(Scores, Scores + PlayerSlots, scoresBefore_);
      WindowKeyPress(VK_RETURN);
      ++rounds_;
      roundFrames_ = 0;
      LogEvent("round-start",
               "match=" + std::to_string(matches_) + " round=" + std::to_string(rounds_));
      phase_ = TPhase::Playing;
      return;
  }
}

bool TDedicatedServer::RoundTimeIsUp() const {
  return config_.RoundSeconds > 0 &&
         roundFrames_ * Platform.Timer->Interval() > int64_t{config_.RoundSeconds} * 1000;
}

bool TDedicatedServer::EnoughPeople() const { return slots_.Playing() >= config_.MinPlayers; }

// A new match with whoever is in: scores at zero, its score screen for the pause.
void TDedicatedServer::StartNextMatch() {
  RereadIfAsked();
  ++matches_;
  rounds_ = 0;
  StartMatch();  // the computer's slots take the level of the file from here on
  std::string who;
  for (int slot = 0; slot < PlayerSlots; ++slot)
    who += " " + std::to_string(slot + 1) + "=" + SlotName(slot);
  LogEvent("match-start", "match=" + std::to_string(matches_) + who);
  SendFrame();  // the members see the score screen at once, as a window's first frame shows it
  phase_ = TPhase::ScoreScreen;
  pauseUntil_ = Clock::now() + std::chrono::milliseconds(config_.ScorePauseMs);
}

// The round has been scored: its result in the log and the chat, then the match's if a slot
// has the points, and the next round or match after the pause.
void TDedicatedServer::EndOfRound() {
  int winner = -1;
  for (int slot = 0; slot < PlayerSlots; ++slot)
    if (Scores[slot] > scoresBefore_[slot]) winner = slot;
  std::string scores;
  for (int slot = 0; slot < PlayerSlots; ++slot)
    scores += (slot ? "," : "") + std::to_string(Scores[slot]);
  const std::string result =
      winner < 0 ? "Round " + std::to_string(rounds_) +
                       (RoundTimeIsUp() ? ": time is up, nobody wins." : ": nobody survived.")
                 : "Round " + std::to_string(rounds_) + " goes to " + SlotName(winner) +
                       " (player " + std::to_string(winner + 1) + ").";
  LogEvent("round-result",
           "match=" + std::to_string(matches_) + " round=" + std::to_string(rounds_) +
               " winner=" + (winner < 0 ? "none" : SlotName(winner)) + " scores=" + scores);
  Say(result + " Scores " + scores + ".");
  phase_ = TPhase::ScoreScreen;
  pauseUntil_ = Clock::now() + std::chrono::milliseconds(config_.ScorePauseMs);
  if (winner < 0 || Scores[winner] < config_.WinPoints) return;
  LogEvent("match-result", "match=" + std::to_string(matches_) + " winner=" + SlotName(winner) +
                               " scores=" + scores);
  Say(SlotName(winner) + " wins the match with " + std::to_string(Scores[winner]) + " points.");
  if (EnoughPeople()) return StartNextMatch();
  phase_ = TPhase::Gathering;
}

// SIGHUP between matches: the file again, the command line over it, the router asked as it
// says; a bad file keeps the old.
void TDedicatedServer::RereadIfAsked() {
  if (!ServerRereadAsked) return;
  ServerRereadAsked = 0;
  TServerConfig fresh;
  bool help = false;
  std::string e = ReadServerCommandLine(args_, fresh, help);
  if (!e.empty()) return LogEvent("reread-failed", e + "; the old values stay");
  const bool sameSession = fresh.Session == config_.Session && fresh.Port == config_.Port &&
                           fresh.Provider == config_.Provider && fresh.Name == config_.Name;
  if (fresh.Settings != config_.Settings) {
    TGameSettings loaded;
    try {
      ReadSettingsFile(fresh.Settings, loaded);
    } catch (const TIOError& io) {
      return LogEvent("reread-failed", fresh.Settings + ": " + io.what() + "; the old values stay");
    }
    Settings = loaded;
    ApplyLoadedSettings();
    for (int i = 0; i < PlayerSlots; ++i) Settings.PlayerEnabled[i] = Settings.PlayerRemote[i] = 1;
  }
  if (!sameSession) {  // the session runs on as it was opened
    fresh.Session = config_.Session, fresh.Port = config_.Port;
    fresh.Provider = config_.Provider, fresh.Name = config_.Name;
  }
  config_ = fresh;
  router_->Follow(config_);
  BotSettings.TakeOverLevel = config_.BotLevel;
  for (int slot = 0; slot < PlayerSlots; ++slot)
    if (!slots_.Holder(slot)) BotSettings.Level[slot] = config_.BotLevel;
  LogEvent("reread",
           std::string("server file read again") +
               (sameSession ? "" : "; session, name, port and provider stay until a restart"));
}

void TDedicatedServer::Joined(const TSessionPlayer& p) {
  if (p.Id == session_->SelfId()) return;
  LogEvent("join", p.Name + " (member " + std::to_string(p.Id) + ")");
  if (!config_.Welcome.empty()) Say(config_.Welcome);
  AnnounceArenaToNewcomer();  // its window draws the frames over the arena's own size
  slots_.Join(p.Id, p.Name);
}

void TDedicatedServer::Left(const TSessionPlayer& p) {
  LogEvent("leave", p.Name + " (member " + std::to_string(p.Id) + ")");
  const uint8_t freed = slots_.Leave(p.Id);
  ReturnSlotsToComputer(freed);
  GiveSlots(slots_.Fill());
  if (freed) AnnounceSlots();
}

// What members send: their keys, a request for slots; chat went on to the others already.
void TDedicatedServer::Arrived(const TSessionPlayer& from, const uint8_t* data, size_t size) {
  if (size < MessageHeaderBytes) return;
  uint32_t kind;
  int32_t payload;
  std::memcpy(&kind, data, 4);
  std::memcpy(&payload, data + 4, 4);
  const uint8_t* body = data + MessageHeaderBytes;
  const size_t delivered = size - MessageHeaderBytes;
  if (kind == KindChat)
    return LogEvent("chat", from.Name + ": " + ChatText(body, payload, delivered));
  if (kind == KindGame && payload >= 0 && static_cast<size_t>(payload) <= delivered)
    return TakeKeys(from.Id, body, payload);
  if (kind != KindSlotRequest) return;
  std::optional<int> count = ParseSlotRequestPayload(body, payload, delivered);
  const TSlotTable::TMember* m = slots_.Find(from.Id);
  if (!count || !m) return;
  const uint8_t before = m->Slots;
  const uint8_t after = slots_.Ask(from.Id, *count);
  LogEvent("slot-request", from.Name + " asks for " + std::to_string(*count));
  if (*count == 0) LogEvent("watch", from.Name + " is watching");
  ReturnSlotsToComputer(before & ~after);
  GiveSlots(static_cast<uint8_t>(after & ~before));
  GiveSlots(slots_.Fill());
  AnnounceSlots();
}

// A member's key bytes steer its slots in order, whatever slots its own settings name.
void TDedicatedServer::TakeKeys(uint32_t member, const uint8_t* keys, int32_t count) {
  const TSlotTable::TMember* m = slots_.Find(member);
  if (!m) return;
  if (!m->Asked) GiveSlots(slots_.KeysCame(member));
  int next = 0;
  for (int slot = 0; slot < PlayerSlots && next < count; ++slot)
    if (m->Slots & (1 << slot)) RemoteKeys[slot] = keys[next++];
}

// Slots a person now steers: the computer lets go of them at once.
void TDedicatedServer::GiveSlots(uint8_t slots) {
  if (!slots) return;
  for (int slot = 0; slot < PlayerSlots; ++slot) {
    if (!(slots & (1 << slot))) continue;
    BotSettings.Level[slot] = TakenOver[slot] = ComputerLevel[slot] = BotOff;
    RemoteKeys[slot] = 0;
    LogEvent("slot", "player " + std::to_string(slot + 1) + " to " + SlotName(slot));
  }
  AnnounceSlots();
}

// Slots nobody steers: the computer plays them from the next frame on.
void TDedicatedServer::ReturnSlotsToComputer(uint8_t slots) {
  for (int slot = 0; slot < PlayerSlots; ++slot) {
    if (!(slots & (1 << slot))) continue;
    BotSettings.Level[slot] = config_.BotLevel;
    if (session_ && session_->IsOpen())
      LogEvent("slot", "player " + std::to_string(slot + 1) + " to the computer");
  }
  TakeOverSlots(slots);
}

void TDedicatedServer::AnnounceSlots() { session_->SendToAll(BuildSlotsMessage(slots_.Grants())); }

// A chat line from the server to every member.
void TDedicatedServer::Say(const std::string& line) { session_->SendToAll(BuildChatMessage(line)); }

std::string TDedicatedServer::SlotName(int slot) const {
  const TSlotTable::TMember* m = slots_.Holder(slot);
  return m ? m->Name : std::string("computer (") + LevelName(BotLevelOf(slot)) + ")";
}

#include "NetPlay.h"

#include <poll.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "Options.h"
#include "ShownFrames.h"
#include "match/Match.h"
#include "net/Providers.h"
#include "net/Slots.h"
#include "net/enet/EnetSession.h"
#include "net/net.h"
#include "net/router/PortOpener.h"
#include "platform/Platform.h"
#include "settings/Extras.h"
#include "settings/settings.h"
#include "shell/shell.h"

namespace {
using Clock = std::chrono::steady_clock;

// When the program started, for the times of the notices.
const Clock::time_point ProgramStart = Clock::now();

// Milliseconds since the program started.
long long MsSinceStart() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - ProgramStart).count();
}

// The game's notices go to stdout at once, with the time they came.
class TConsoleWindow : public TNullWindow {
 public:
  void ShowMessage(const std::string& text) override {
    std::printf("[%lld ms] %s\n", MsSinceStart(), text.c_str());
    std::fflush(stdout);
  }
  void ShowError(const std::string& text) override { Fail(text); }
};

// A surface that draws nothing and counts the frames it shows, the replayed frames, and
// notes each one's bytes and time when asked to.
class TFlipCountingSurface : public TNullSurface {
 public:
  void Flip() override {
    ++Flips;
    const size_t bytes = sizeof(TFrameHead) + static_cast<size_t>(DrawCount) * sizeof(TDrawRecord);
    if (Shown) Shown->Show(reinterpret_cast<const uint8_t*>(&FrameBuffer), bytes, PlayoutClock());
  }
  int Flips = 0;
  TShownFrames* Shown = nullptr;
};

// A session that shows every message this machine sends to all.
class TTappedSession : public TEnetSession {
 public:
  using TEnetSession::TEnetSession;
  std::function<void(const std::vector<uint8_t>&)> OnSend;
  void SendToAll(const std::vector<uint8_t>& m) override {
    if (OnSend) OnSend(m);
    TEnetSession::SendToAll(m);
  }
};

// Messages counted and checksummed, so that what one machine sent can be matched with what
// another received.
struct TTally {
  int64_t Messages = 0;
  uLong Crc = crc32(0, nullptr, 0);
  void Add(const uint8_t* data, size_t size) {
    ++Messages;
    Crc = crc32(Crc, data, static_cast<uInt>(size));
  }
};

// The line of one member's key messages.
void PrintKeys(const std::string& name, const TTally& t) {
  std::printf("keys name=%s messages=%lld crc=%08lx\n", name.c_str(),
              static_cast<long long>(t.Messages), t.Crc);
}

// Both modes' options.
struct TNetOptions {
  std::string Settings, Input, Out, Provider, Session, Name, Host;
  uint32_t Seed = 1;
  int64_t Frames = 0;
  uint16_t Port = GamePort;
  int Clients = 0;   // members the server waits for
  int WaitMs = 0;    // server: how long it waits for them; client: for the host to close
  int LingerMs = 0;  // how long it services the session after the last tick, for the last
                     // messages to arrive
  int Slots = 1;     // client: slots it asks a dedicated server for
  // Server: the router is asked to open the port for this many seconds at a time; 0 not.
  uint32_t PortLease = 0;
  // client: whether the frames are shown through the playout buffer
  bool Playout = true;
};

const char* const ServeUsage =
    "usage: orbafulm-sim --serve --settings FILE --seed N --frames N [--input FILE] --out FILE\n"
    "         [--provider loopback|udp] [--port P] [--session NAME] [--name NAME]\n"
    "         [--clients K] [--wait-clients MS] [--linger MS] [--open-port LEASE_SECONDS]";
const char* const JoinUsage =
    "usage: orbafulm-sim --join --settings FILE --frames N [--seed N] [--input FILE] --out FILE\n"
    "         [--provider loopback|udp] [--port P] [--session NAME] [--name NAME]\n"
    "         [--host ADDRESS[:PORT]] [--wait-close MS] [--linger MS] [--slots 0|1|2]\n"
    "         [--playout on|off]";

// The provider's full name from its short one.
std::string ProviderOption(const std::string& shortName, std::string& full) {
  if (shortName == "udp") full = ProviderNames()[0];
  if (shortName == "loopback") full = ProviderNames()[1];
  return full.empty() ? "--provider must be loopback or udp" : "";
}

// Reads the options of a mode; an error text, empty when fine.
std::string ReadNetOptions(const std::vector<std::string>& args, bool serve, TNetOptions& o) {
  std::set<std::string> known = {"--settings", "--seed", "--frames",  "--input", "--out",
                                 "--provider", "--port", "--session", "--name",  "--linger"};
  known.merge(serve ? std::set<std::string>{"--clients", "--wait-clients", "--open-port"}
                    : std::set<std::string>{"--host", "--wait-close", "--slots", "--playout"});
  TValues v;
  if (std::string e = ReadPairs(args, known, v); !e.empty()) return e;
  std::vector<std::string> required = {"--settings", "--frames", "--out"};
  if (serve) required.insert(required.begin() + 1, "--seed");
  if (std::string e = MissingOptions(v, required); !e.empty())
    return e + "\n" + (serve ? ServeUsage : JoinUsage);
  const struct {
    const char* Key;
    uint64_t Min, Max, Fallback;
  } numbers[] = {{"--seed", 0, 4294967295u, 1},        {"--frames", 0, INT64_MAX, 0},
                 {"--port", 1, 65535, GamePort},       {"--clients", 0, 255, 0},
                 {"--wait-clients", 0, 600000, 10000}, {"--linger", 0, 600000, 500},
                 {"--wait-close", 0, 600000, 0},       {"--slots", 0, 2, 1},
                 {"--open-port", 1, 86400, 0}};
  uint64_t n[std::size(numbers)];
  for (size_t i = 0; i < std::size(numbers); ++i)
    if (std::string e = NumberOption(v, numbers[i].Key, numbers[i].Min, numbers[i].Max,
                                     numbers[i].Fallback, n[i]);
        !e.empty())
      return e;
  o.Seed = static_cast<uint32_t>(n[0]);
  o.Frames = static_cast<int64_t>(n[1]);
  o.Port = static_cast<uint16_t>(n[2]);
  o.Clients = static_cast<int>(n[3]);
  o.WaitMs = static_cast<int>(serve ? n[4] : n[6]);
  o.LingerMs = static_cast<int>(n[5]);
  o.Slots = static_cast<int>(n[7]);
  o.PortLease = static_cast<uint32_t>(n[8]);
  o.Settings = v["--settings"];
  o.Input = v["--input"];
  o.Out = v["--out"];
  o.Session = v["--session"];
  o.Name = v["--name"];
  if (v.count("--host"))  // a port there is the host's game port, as --port would say
    if (std::string e = SplitHostAndPort(v["--host"], o.Host, o.Port); !e.empty())
      return "--host: " + e;
  if (v.count("--playout") && v["--playout"] != "on" && v["--playout"] != "off")
    return "--playout must be on or off";
  o.Playout = v["--playout"] != "off";
  return v.count("--provider") ? ProviderOption(v["--provider"], o.Provider) : "";
}

// Null pieces but for a surface that counts flips, the window and a real session, wired as
// the game wires its own.
struct TNetMachine {
  explicit TNetMachine(uint16_t port) : Session(port) {}
  void Install() {
    Nulls.Install();
    Platform.Surface = &Surface;
    Platform.Window = &Window;
    ::Session = &Session;
    ConnectPlatform();
  }
  TNullPlatform Nulls;
  TFlipCountingSurface Surface;
  TConsoleWindow Window;
  TTappedSession Session;
};

// Services the session until `done` holds or `until` has come; returns whether `done` held.
bool ServiceUntil(TEnetSession& s, Clock::time_point until, const std::function<bool()>& done) {
  for (;;) {
    s.Pump();
    if (done && done()) return true;
    const Clock::time_point now = Clock::now();
    if (now >= until) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
    pollfd socket{s.Socket(), POLLIN, 0};
    const int ms = static_cast<int>(std::min<long long>(left + 1, 5));  // resends need a pump
    if (socket.fd >= 0)
      poll(&socket, 1, ms);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

// Ticks on the frame timer's interval, the session serviced in between.
class TFrameClock {
 public:
  TFrameClock(TEnetSession& s) : session_(s), next_(Clock::now()) {}
  // Services the session until the next tick is due.
  void WaitForTick() {
    ServiceUntil(session_, next_, nullptr);
    next_ += std::chrono::milliseconds(Platform.Timer->Interval());
  }

 private:
  TEnetSession& session_;
  Clock::time_point next_;
};

// Milliseconds from now on.
Clock::time_point In(int ms) { return Clock::now() + std::chrono::milliseconds(ms); }

// Takes a network role through its menu command, with this run's provider and names.
std::string TakeRole(const TNetOptions& o, TEnetSession& s, void (*click)()) {
  if (!o.Provider.empty()) Settings.DefaultProvider.Set(o.Provider);
  NetRunNames = {o.Session, o.Name, "", ""};
  try {
    if (!o.Host.empty()) s.AddHostAddress(o.Host);
    click();
  } catch (const TNetError& e) {
    return e.what();
  }
  return "";
}

// The other members as the game is told of them: those in now, and all that ever came.
struct TMembers {
  int In = 0, Joined = 0;
};

// Counts the other members as the game is told of them.
void CountMembers(TTappedSession& s, TMembers& members) {
  auto add = s.OnAddPlayer, remove = s.OnDeletePlayer;
  s.OnAddPlayer = [&s, &members, add](const TSessionPlayer& p) {
    const bool other = p.Id != s.Self().Id;
    members.In += other, members.Joined += other;
    add(p);
  };
  s.OnDeletePlayer = [&members, remove](const TSessionPlayer& p) {
    --members.In;
    remove(p);
  };
}

// One run of a mode: its options, its script and its machine.
struct TRun {
  TNetOptions O;
  std::vector<TScriptLine> Script;
  std::unique_ptr<TNetMachine> M;
};

// Reads the options and the script, makes the machine and loads its settings; an error text,
// empty when fine.
std::string Setup(const std::vector<std::string>& args, bool serve, TRun& r) {
  if (std::string e = ReadNetOptions(args, serve, r.O); !e.empty()) return e;
  if (!r.O.Input.empty())
    if (std::string e = LoadScript(r.O.Input, r.Script); !e.empty()) return e;
  try {
    r.M = std::make_unique<TNetMachine>(r.O.Port);
  } catch (const TNetError& e) {
    return e.what();
  }
  r.M->Install();
  return LoadMatch(r.O.Settings, r.O.Seed);
}

// Services the session until `clients` other members are in; an error text, empty when fine.
std::string WaitForClients(TTappedSession& s, const TMembers& members, int clients, int ms) {
  if (ServiceUntil(s, In(ms), [&] { return members.In >= clients; })) return "";
  const int left = members.Joined - members.In;
  return "only " + std::to_string(members.Joined) + " of " + std::to_string(clients) +
         " clients joined within " + std::to_string(ms) + " ms" +
         (left > 0 ? ", and " + std::to_string(left) + " of them left again" : "");
}

// Opens --out for the messages.
std::string OpenOut(const TNetOptions& o, std::ofstream& out) {
  out.open(o.Out, std::ios::binary | std::ios::trunc);
  return out ? "" : "cannot write " + o.Out;
}

// Writes one message to --out.
void Write(std::ofstream& out, const uint8_t* data, size_t size) {
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Runs `tap` on every message that arrives, before the game's handler does.
void TapArrivals(TTappedSession& s,
                 const std::function<void(const TSessionPlayer&, const uint8_t*, size_t)>& tap) {
  auto handle = s.OnMessage;
  s.OnMessage = [tap, handle](const TSessionPlayer& from, const uint8_t* d, size_t n) {
    tap(from, d, n);
    handle(from, d, n);
  };
}

// A joining member hears only of those who come after it: the others already in the session
// are shown when their first message arrives.
void ShowMembersAlreadyIn(TNetMachine& m) {
  auto shown = std::make_shared<std::set<uint32_t>>();
  TTappedSession& s = m.Session;
  auto add = s.OnAddPlayer;
  s.OnAddPlayer = [shown, add](const TSessionPlayer& p) {
    shown->insert(p.Id);
    add(p);
  };
  TapArrivals(s, [&m, shown](const TSessionPlayer& from, const uint8_t*, size_t) {
    if (shown->insert(from.Id).second) m.Window.ShowMessage(from.Name + " is in the session.");
  });
}

// Ticks the match on the frame timer's interval until `frames` ticks or the session's end;
// the mean wall microseconds of a tick (rules and drawing, not the waits).
double PlayInRealTime(TScriptedMatch& match, TEnetSession& s, int64_t frames) {
  TFrameClock clock(s);
  Clock::duration busy{};
  while (match.Ticks() < frames && s.IsOpen()) {
    clock.WaitForTick();
    if (!s.IsOpen()) break;
    const Clock::time_point start = Clock::now();
    match.Tick();
    busy += Clock::now() - start;
  }
  const double us = std::chrono::duration<double, std::micro>(busy).count();
  return match.Ticks() > 0 ? us / static_cast<double>(match.Ticks()) : 0.0;
}

// With --open-port, hosting for other machines: the router asked to open the game port, each
// answer printed.
std::unique_ptr<TPortOpener> OpenRouterPort(const TNetOptions& o, const TEnetSession& s) {
  TPortRequest request;
  request.Port = PortOpenBeyondThisMachine(s.Socket());
  if (!o.PortLease || !request.Port) return nullptr;
  request.LeaseSeconds = o.PortLease;
  return std::make_unique<TPortOpener>(request, [](const TInternetState& state) {
    std::printf("internet %s\n", InternetLogText(state).c_str());
    std::fflush(stdout);
  });
}

// After its last tick a client still shows the frames that come at its frame ticks, as the
// game would, until the host closes or `ms` have passed.
void ShowUntilClosed(TEnetSession& s, int ms) {
  const Clock::time_point until = In(ms);
  TFrameClock clock(s);
  while (s.IsOpen() && Clock::now() < until) {
    clock.WaitForTick();
    ShowDueFrames(Platform.Timer->Interval() * 500);
  }
}
}  // namespace

std::string NetUsage() { return std::string(ServeUsage) + "\n" + JoinUsage; }

int Serve(const std::vector<std::string>& args) {
  TRun r;
  if (std::string e = Setup(args, true, r); !e.empty()) return Fail(e);
  const TNetOptions& o = r.O;
  TTappedSession& session = r.M->Session;
  TMembers members;
  CountMembers(session, members);
  std::map<std::string, TTally> keys;  // every key message, from the start
  TapArrivals(session, [&](const TSessionPlayer& from, const uint8_t* d, size_t n) {
    keys[from.Name].Add(d, n);
  });
  if (std::string e = TakeRole(o, session, ToggleServerRole); !e.empty()) return Fail(e);
  NetCadence = 1;
  const std::unique_ptr<TPortOpener> router = OpenRouterPort(o, session);  // closed when it goes
  if (std::string e = WaitForClients(session, members, o.Clients, o.WaitMs); !e.empty())
    return Fail(e);

  std::ofstream out;
  if (std::string e = OpenOut(o, out); !e.empty()) return Fail(e);
  int64_t sent = 0;
  session.OnSend = [&](const std::vector<uint8_t>& msg) {
    Write(out, msg.data(), msg.size()), ++sent;
  };
  TScriptedMatch match(r.Script);
  match.Start();
  const double us = PlayInRealTime(match, session, o.Frames);
  ServiceUntil(session, In(o.LingerMs), nullptr);  // the last frames reach every member
  session.Close();
  if (!out.flush()) return Fail("cannot write " + o.Out);
  for (const auto& [name, tally] : keys) PrintKeys(name, tally);
  PrintSummary(match.Ticks(), match.Rounds(), sent, us);
  return 0;
}

int Join(const std::vector<std::string>& args) {
  TRun r;
  if (std::string e = Setup(args, false, r); !e.empty()) return Fail(e);
  const TNetOptions& o = r.O;
  TTappedSession& session = r.M->Session;
  std::ofstream out;
  int64_t received = 0;
  TShownFrames shown;
  Extras.PlayoutBuffer = o.Playout;
  TapArrivals(session, [&](const TSessionPlayer& from, const uint8_t* d, size_t n) {
    uint32_t kind = KindChat;
    if (n >= sizeof kind) std::memcpy(&kind, d, sizeof kind);
    if (kind != KindGame) return;
    Write(out, d, n), ++received;
    int32_t payload = 0;
    if (n >= MessageHeaderBytes) std::memcpy(&payload, d + 4, sizeof payload);
    if (from.Id == HostMemberId && payload >= static_cast<int32_t>(sizeof(TFrameHead)) &&
        static_cast<size_t>(payload) <= n - MessageHeaderBytes)
      shown.Arrive(d + MessageHeaderBytes, static_cast<size_t>(payload), PlayoutClock());
  });
  TTally keys;
  session.OnSend = [&](const std::vector<uint8_t>& msg) { keys.Add(msg.data(), msg.size()); };
  ShowMembersAlreadyIn(*r.M);

  SlotsWanted = o.Slots;
  TScriptedMatch match(r.Script);
  match.Start();  // the client's own round gives the arena size for the replay
  // From now on every flip is a replayed frame.
  r.M->Surface.Shown = &shown;
  if (std::string e = TakeRole(o, session, ToggleClientRole); !e.empty()) return Fail(e);
  if (std::string e = OpenOut(o, out); !e.empty()) return Fail(e);
  const std::string name = session.Self().Name;
  const int flips = r.M->Surface.Flips;
  PlayInRealTime(match, session, o.Frames);
  // A close right after the last send can lose that message: the host's ENet throws away
  // what it has received but not handed over yet when the leave comes with it.
  ShowUntilClosed(session, std::max(o.WaitMs, o.LingerMs));
  if (!session.IsOpen()) r.M->Window.ShowMessage("The host left the session.");
  ShowQueuedFrames();
  session.Close();
  if (!out.flush()) return Fail("cannot write " + o.Out);
  PrintKeys(name, keys);
  std::printf("frames=%lld replayed=%d messages=%lld\n", static_cast<long long>(match.Ticks()),
              r.M->Surface.Flips - flips, static_cast<long long>(received));
  std::printf("%s playout=%s\n", shown.Summary().c_str(), o.Playout ? "on" : "off");
  return 0;
}

// Key to screen on loopback: from the client's key event to the client's replay of the first
// frame that shows the player moving that way, with server and client ticking at 60 frames a
// second in real time, at a send interval of 1 and of 3 frames on both sides.
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BenchMain.h"
#include "match/Match.h"
#include "net/Providers.h"
#include "net/enet/EnetSession.h"
#include "net/net.h"
#include "platform/Platform.h"
#include "settings/settings.h"
#include "shell/shell.h"

namespace {
using TClock = std::chrono::steady_clock;
constexpr auto FramePeriod = std::chrono::microseconds(16667);
constexpr auto PollPause = std::chrono::microseconds(100);  // an idle event loop's nap
constexpr int HoldFrames = 6;  // frames a key stays held once its move was seen
constexpr uint8_t KeyLeft = 4, KeyRight = 8;

TNullPlatform Nulls;

double Millis(TClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }


// The shipped settings on an open arena, player 1 steered by the client; the server's first
// round is on.
void StartServerRound(int cadence) {
  if (std::string e = PrepareMatch("fulm.ini", 1); !e.empty()) throw std::runtime_error(e);
  Settings.WoodCount = 0;
  Settings.MonsterCount = -1;
  for (int32_t& n : Settings.BonusCounts) n = 0;
  Settings.PlayerRemote[0] = 1;
  NetCadence = cadence;
  StartMatch();
  WindowKeyPress(VK_RETURN);
}

// The server (the game's own state) and a client (a second session) in one process, each on
// its own 60-a-second clock; the client's key changes at random moments between its ticks.
class TKeyToScreen {
 public:
  explicit TKeyToScreen(int cadence);
  // One key event and the time until the client replays the first frame showing it.
  TClock::duration Measure();

 private:
  void Serve();
  void ClientReceive(const uint8_t* data, size_t size);

  int cadence_;
  uint16_t port_ = FreePort();
  TEnetSession server_{port_}, client_{port_};
  TClock::time_point serverTick_, clientTick_;
  int clientCount_ = 0;
  uint8_t key_ = 0;      // what the client's player holds
  int16_t lastX_ = 0;    // player 1's column in the last frame replayed
  int stillFrames_ = 0;  // frames in a row that showed player 1 standing
  bool seen_ = false;    // a frame showed the move of the key
  TClock::time_point seenAt_;
  std::mt19937 random_{7};
};

TKeyToScreen::TKeyToScreen(int cadence) : cadence_(cadence) {
  Nulls.Install();
  server_.SelectProvider(ProviderNames()[1]);
  client_.SelectProvider(ProviderNames()[1]);
  server_.Open("Bench", "Server", true);
  client_.WhileWaiting = [this] { server_.Pump(); };
  client_.Open("Bench", "Client", false);
  Session = &server_;
  server_.OnMessage = ReceiveMessage;
  client_.OnMessage = [this](const TSessionPlayer&, const uint8_t* d, size_t n) {
    ClientReceive(d, n);
  };
  StartServerRound(cadence);
  serverTick_ = TClock::now();
  clientTick_ = serverTick_ + FramePeriod / 2;
}

// The client's side of a frame: the replay, and whether player 1 now moves the key's way.
void TKeyToScreen::ClientReceive(const uint8_t* data, size_t size) {
  if (size < MessageHeaderBytes + sizeof(TFrameHead)) return;
  int32_t payload = 0;
  std::memcpy(&payload, data + 4, 4);
  ReplayFrame(data + MessageHeaderBytes, payload);
  const int16_t x = FrameBuffer.Head.PlayerView[0].X;
  const bool moved = key_ == KeyRight ? x > lastX_ : key_ == KeyLeft && x < lastX_;
  stillFrames_ = x == lastX_ ? stillFrames_ + 1 : 0;
  lastX_ = x;
  if (moved && !seen_) seen_ = true, seenAt_ = TClock::now();
}

// Both clocks' ticks that are due, and both sessions pumped.
void TKeyToScreen::Serve() {
  server_.Pump();
  client_.Pump();
  const TClock::time_point now = TClock::now();
  if (now >= serverTick_) {
    Session = &server_;
    FrameTick();
    serverTick_ += FramePeriod;
  }
  if (now >= clientTick_) {
    if (++clientCount_ >= cadence_) {
      ClientKeys[0] = key_;
      client_.SendToAll(BuildInputMessage(1));
      clientCount_ = 0;
    }
    clientTick_ += FramePeriod;
  }
  std::this_thread::sleep_for(PollPause);
}

TClock::duration TKeyToScreen::Measure() {
  stillFrames_ = 0;
  while (stillFrames_ < 2) Serve();  // the last move is over: each event starts from standing
  // Anywhere in a whole send interval, whatever phase the last frame left the clocks in.
  const int spreadUs = 16667 * cadence_;
  const TClock::time_point event =
      TClock::now() +
      std::chrono::microseconds(std::uniform_int_distribution<>(0, spreadUs)(random_));
  while (TClock::now() < event) Serve();
  key_ = lastX_ < 10 * 32 ? KeyRight : KeyLeft;  // back and forth along the top row
  seen_ = false;
  while (!seen_) Serve();
  const TClock::duration latency = seenAt_ - event;
  for (const TClock::time_point until = TClock::now() + HoldFrames * FramePeriod;
       TClock::now() < until;)
    Serve();
  key_ = 0;
  return latency;
}

void BM_KeyToScreen(benchmark::State& state) {
  TKeyToScreen bench(static_cast<int>(state.range(0)));
  std::vector<double> ms;
  for (auto _ : state) {
    const TClock::duration d = bench.Measure();
    state.SetIterationTime(std::chrono::duration<double>(d).count());
    ms.push_back(Millis(d));
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["frames_median"] = ms[ms.size() / 2] / Millis(FramePeriod);
}
BENCHMARK(BM_KeyToScreen)
    ->ArgName("cadence")
    ->Arg(1)
    ->Arg(3)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
}  // namespace

// The shipped settings file is read from the assets folder, as the game reads it from its run
// folder.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (chdir(OF_SOURCE_DIR "/assets") != 0) return 1;
  return RunBenchmarks(argc, argv);
}

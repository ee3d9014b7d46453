// Network figures: the bytes a server sends per client for the shipped 21 x 15 match, the
// one-way delivery of a message through the session layer on loopback, and the client's
// replay of a frame beside the server's own drawing of it.
// Five seconds of the match by default; --long plays the minute of the figures.
#include "net/net.h"

#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BenchMain.h"
#include "match/Match.h"
#include "net/NullSession.h"
#include "net/Providers.h"
#include "net/enet/EnetSession.h"
#include "net/enet/Records.h"
#include "net/enet/StreamCodec.h"
#include "platform/Platform.h"
#include "platform/qt/QtImageList.h"
#include "platform/qt/QtSurface.h"
#include "settings/settings.h"
#include "shell/shell.h"

namespace {
using TClock = std::chrono::steady_clock;

// Ticks of the shipped match played, at 60 frames a second: five seconds, or with --long the
// minute of the figures in the README.
constexpr int64_t ShortMatchFrames = 300, LongMatchFrames = 3600;
int64_t MatchFrames = ShortMatchFrames;
constexpr uint32_t MatchSeed = 1;
constexpr auto FramePeriod = std::chrono::microseconds(16667);
constexpr auto PollPause = std::chrono::microseconds(100);  // an idle event loop's nap
// What the session sets on every connection, so that bare ENet traffic compares fairly.
constexpr uint32_t PingEveryMs = 250, TimeoutMinMs = 1000, TimeoutMaxMs = 1800;

TNullPlatform Nulls;

// Every message the game sends to all, kept until the bench takes it.
class TSentToAll : public TNullSession {
 public:
  void SendToAll(const std::vector<uint8_t>& m) override { Messages.push_back(m); }
  std::vector<std::vector<uint8_t>> Messages;
};
TSentToAll Sent;

double Micros(TClock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }


// The shipped settings with the server role at `cadence`, ready for PlayMatch on the
// platform installed.
void PrepareShippedMatch(int cadence) {
  if (std::string e = PrepareMatch("fulm.ini", MatchSeed); !e.empty()) throw std::runtime_error(e);
  NetCadence = cadence;
}

// A message of the match and the tick in which the server sent it.
struct TSent {
  int64_t Tick;
  std::vector<uint8_t> Bytes;
};

// Every message the server sends in the shipped match at `cadence` (the first ones with
// tick 0, though they go before it).
std::vector<TSent> ShippedMatchMessages(int cadence) {
  Nulls.Install();
  Session = &Sent;
  PrepareShippedMatch(cadence);
  std::vector<TSent> sent;
  PlayMatch({}, MatchFrames, [&sent](int64_t tick) {
    for (std::vector<uint8_t>& m : Sent.Messages) sent.push_back({tick, std::move(m)});
    Sent.Messages.clear();
  });
  return sent;
}

// A server and one client in one process, on the loopback provider.
struct TSessionPair {
  TSessionPair();
  void Pump() {
    Server.Pump();
    Client.Pump();
  }
  uint16_t Port;
  TEnetSession Server, Client;
};

TSessionPair::TSessionPair() : Port(FreePort()), Server(Port), Client(Port) {
  Server.SelectProvider(ProviderNames()[1]);
  Client.SelectProvider(ProviderNames()[1]);
  Server.Open("Bench", "Server", true);
  Client.WhileWaiting = [this] { Server.Pump(); };
  Client.Open("Bench", "Client", false);
  Pump();
}

// A connection from a server to its one client, whatever carries it.
class TWireLink {
 public:
  virtual ~TWireLink() = default;
  virtual void Send(const std::vector<uint8_t>& message) = 0;  // server to client
  virtual void Pump() = 0;                                     // both ends
  virtual size_t Received() const = 0;                         // messages the client has
  virtual uint32_t SentBytes() const = 0;  // UDP payloads the server sent, ENet's included
};

// The game's session: every message in the link's zlib stream.
class TSessionLink : public TWireLink {
 public:
  TSessionLink() {
    pair_.Client.OnMessage = [this](const TSessionPlayer&, const uint8_t*, size_t) { ++received_; };
  }
  void Send(const std::vector<uint8_t>& m) override { pair_.Server.SendToAll(m); }
  void Pump() override { pair_.Pump(); }
  size_t Received() const override { return received_; }
  uint32_t SentBytes() const override { return pair_.Server.SentBytes(); }

 private:
  TSessionPair pair_;
  size_t received_ = 0;
};

// The same traffic uncompressed: bare ENet hosts set up as the session sets up its own (one
// channel, reliable packets, a flush per send, its pings and time-outs), each message in the
// session's record.
class TPlainLink : public TWireLink {
 public:
  TPlainLink();
  ~TPlainLink() override {
    enet_host_destroy(client_);
    enet_host_destroy(server_);
  }
  void Send(const std::vector<uint8_t>& m) override;
  void Pump() override;
  size_t Received() const override { return received_; }
  uint32_t SentBytes() const override { return server_->totalSentData; }

 private:
  static void Configure(ENetPeer* peer) {
    enet_peer_timeout(peer, 0, TimeoutMinMs, TimeoutMaxMs);
    enet_peer_ping_interval(peer, PingEveryMs);
  }
  ENetHost* server_;
  ENetHost* client_;
  ENetPeer* toClient_ = nullptr;
  size_t received_ = 0;
};

TPlainLink::TPlainLink() {
  ENetAddress at{htonl(INADDR_LOOPBACK), FreePort()};
  server_ = enet_host_create(&at, 1, 1, 0, 0);
  client_ = enet_host_create(nullptr, 1, 1, 0, 0);
  ENetPeer* toServer = enet_host_connect(client_, &at, 1, 0);
  Configure(toServer);
  while (!toClient_ || toServer->state != ENET_PEER_STATE_CONNECTED) Pump();
}

void TPlainLink::Send(const std::vector<uint8_t>& m) {
  std::vector<uint8_t> record = EncodeRecord({TRecordType::Data, {}, {1, {}}, {}, m});
  enet_peer_send(toClient_, 0,
                 enet_packet_create(record.data(), record.size(), ENET_PACKET_FLAG_RELIABLE));
  enet_host_flush(server_);
}

void TPlainLink::Pump() {
  ENetEvent e;
  while (enet_host_service(server_, &e, 0) > 0)
    if (e.type == ENET_EVENT_TYPE_CONNECT) Configure(toClient_ = e.peer);
  while (enet_host_service(client_, &e, 0) > 0)
    if (e.type == ENET_EVENT_TYPE_RECEIVE) {
      ++received_;
      enet_packet_destroy(e.packet);
    }
}

// Pumps both ends, napping between rounds as an idle event loop would, until `done`.
template <class TDone>
void PumpUntil(TWireLink& link, TDone done) {
  while (!done()) {
    link.Pump();
    std::this_thread::sleep_for(PollPause);
  }
}

// Sends each message at its tick, 60 ticks a second of wall time, both ends pumped in
// between; the server's sent bytes from the first send until the client has them all.
uint32_t PlayOverLink(TWireLink& link, const std::vector<TSent>& sent) {
  const uint32_t before = link.SentBytes();
  const TClock::time_point start = TClock::now();
  size_t next = 0;
  for (int64_t tick = 0; tick < MatchFrames; ++tick) {
    const TClock::time_point due = start + tick * FramePeriod;
    PumpUntil(link, [due] { return TClock::now() >= due; });
    for (; next < sent.size() && sent[next].Tick <= tick; ++next) link.Send(sent[next].Bytes);
  }
  PumpUntil(link, [&] { return link.Received() == sent.size(); });
  return link.SentBytes() - before;
}

// Bytes per second per client for the shipped match played in real time; range 0: cadence,
// range 1: 1 through the session (zlib), 0 bare ENet without compression.
void BM_WirePerClient(benchmark::State& state) {
  const std::vector<TSent> sent = ShippedMatchMessages(static_cast<int>(state.range(0)));
  double raw = 0;
  for (const TSent& s : sent) raw += static_cast<double>(s.Bytes.size());
  std::unique_ptr<TWireLink> link;
  if (state.range(1))
    link = std::make_unique<TSessionLink>();
  else
    link = std::make_unique<TPlainLink>();
  double wire = 0;
  std::fprintf(stderr, "bench_net: %lld s of the match in real time, cadence %lld, %s\n",
               static_cast<long long>(MatchFrames / 60), static_cast<long long>(state.range(0)),
               state.range(1) ? "zlib" : "bare ENet");
  for (auto _ : state) wire = PlayOverLink(*link, sent);
  const double seconds = static_cast<double>(MatchFrames) * 1e-6 * FramePeriod.count();
  state.counters["messages"] = static_cast<double>(sent.size());
  state.counters["raw_Bps"] = raw / seconds;
  state.counters["wire_Bps"] = wire / seconds;
  state.counters["wire_per_msg"] = wire / static_cast<double>(sent.size());
  state.counters["ratio"] = wire / raw;
}
BENCHMARK(BM_WirePerClient)
    ->ArgNames({"cadence", "zlib"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({2, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// CPU of packing the shipped match's messages for a host's members, per frame; range 0:
// members, range 1: 1 when one stream that they share packs each message once, 0 when each
// member's own stream packs it.
void BM_PackForMembers(benchmark::State& state) {
  const std::vector<TSent> sent = ShippedMatchMessages(1);
  std::vector<std::vector<uint8_t>> records;
  for (const TSent& s : sent)
    records.push_back(EncodeRecord({TRecordType::Data, {}, {1, {}}, {}, s.Bytes}));
  const size_t streams = state.range(1) ? 1 : static_cast<size_t>(state.range(0));
  size_t packed = 0;
  for (auto _ : state) {
    std::vector<TDeflateStream> out(streams);
    packed = 0;
    for (const std::vector<uint8_t>& r : records)
      for (TDeflateStream& stream : out) packed += stream.Pack(r.data(), r.size()).size();
  }
  state.counters["s_per_frame"] = benchmark::Counter(
      static_cast<double>(MatchFrames),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["packed_per_member"] = static_cast<double>(packed) / static_cast<double>(streams);
}
BENCHMARK(BM_PackForMembers)
    ->ArgNames({"members", "shared"})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond);

// Mean, median and 99th percentile of the samples (microseconds) as counters named after
// `prefix`; returns the mean.
double ReportTimes(benchmark::State& state, const std::string& prefix, std::vector<double> us) {
  std::sort(us.begin(), us.end());
  double sum = 0;
  for (double x : us) sum += x;
  const double mean = sum / static_cast<double>(us.size());
  state.counters[prefix + "mean_us"] = mean;
  state.counters[prefix + "median_us"] = us[us.size() / 2];
  state.counters[prefix + "p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  return mean;
}

// One-way delivery times: from SendToAll on `from` until OnMessage on `to`, only `to` pumped
// meanwhile; after each, both ends take their acknowledgements off the clock.
template <class TNext>
void MeasureDelivery(benchmark::State& state, TSessionPair& pair, TEnetSession& from,
                     TEnetSession& to, TNext nextMessage) {
  bool arrived = false;
  TClock::time_point at;
  to.OnMessage = [&](const TSessionPlayer&, const uint8_t*, size_t) {
    at = TClock::now();
    arrived = true;
  };
  std::vector<double> us;
  for (auto _ : state) {
    const std::vector<uint8_t> m = nextMessage();
    arrived = false;
    const TClock::time_point sent = TClock::now();
    from.SendToAll(m);
    while (!arrived) to.Pump();
    state.SetIterationTime(std::chrono::duration<double>(at - sent).count());
    us.push_back(Micros(at - sent));
    for (int i = 0; i < 3; ++i) {
      std::this_thread::sleep_for(PollPause);
      pair.Pump();
    }
  }
  ReportTimes(state, "", us);
}

// Full frames of a busy 50 x 50 arena: pictures of every slot on cells; each message redraws
// `perMille` of the records with new places and patterns, so the stream always meets news.
class TFullFrames {
 public:
  explicit TFullFrames(int perMille) : perMille_(perMille) {
    for (TDrawRecord& r : FrameBuffer.DrawList) Redraw(r);
  }
  std::vector<uint8_t> Next() {
    for (TDrawRecord& r : FrameBuffer.DrawList)
      if (static_cast<int>(rng_() % 1000) < perMille_) Redraw(r);
    DrawCount = DrawListCapacity;
    return BuildFrameMessage();
  }

 private:
  void Redraw(TDrawRecord& r) {
    r = {static_cast<int16_t>(32 * (rng_() % 50)), static_cast<int16_t>(32 * (rng_() % 50)),
         static_cast<uint8_t>(rng_() % SlotCount), static_cast<uint8_t>(rng_() % 100)};
  }
  int perMille_;
  std::mt19937 rng_{5};
};

// A 24041-byte frame message from server to client; range 0: records renewed per mille.
void BM_DeliverFullFrame(benchmark::State& state) {
  Nulls.Install();
  ResetGame();
  TFullFrames frames(static_cast<int>(state.range(0)));
  TSessionPair pair;
  MeasureDelivery(state, pair, pair.Server, pair.Client, [&frames] { return frames.Next(); });
  state.counters["bytes"] = static_cast<double>(frames.Next().size());
}
BENCHMARK(BM_DeliverFullFrame)
    ->ArgName("renewed_per_mille")
    ->Arg(1000)
    ->Arg(100)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A key message of one remote player (13 bytes) from client to server, its keys changing.
void BM_DeliverKeyMessage(benchmark::State& state) {
  Nulls.Install();
  ResetGame();
  Settings.PlayerRemote[0] = 1;
  TSessionPair pair;
  uint8_t keys = 0;
  MeasureDelivery(state, pair, pair.Client, pair.Server, [&keys] {
    ClientKeys[0] = ++keys & 0x3F;
    return BuildInputMessage(1);
  });
  state.counters["bytes"] = static_cast<double>(BuildInputMessage(1).size());
}
BENCHMARK(BM_DeliverKeyMessage)->Iterations(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The server's surface, timing each frame's drawing: from its first drawing call to the end
// of its flip, that is the drawing passes of a tick, or the score screen.
class TTimedSurface : public IDrawSurface {
 public:
  explicit TTimedSurface(IDrawSurface& inner) : inner_(inner) {}
  bool CanDraw() const override { return inner_.CanDraw(); }
  void SetSurfaceSize(int width, int height) override {
    IDrawSurface::SetSurfaceSize(width, height);
    inner_.SetSurfaceSize(width, height);
  }
  void FillBlack() override {
    Begin();
    inner_.FillBlack();
  }
  void Draw(int slot, int pattern, int x, int y) override {
    Begin();
    inner_.Draw(slot, pattern, x, y);
  }
  void TextOut(int x, int y, const std::string& bytes) override {
    Begin();
    inner_.Font = Font;
    inner_.TextOut(x, y, bytes);
  }
  void Flip() override {
    Begin();
    inner_.Flip();
    Frames.push_back(TClock::now() - start_);
    drawing_ = false;
  }
  std::vector<TClock::duration> Frames;  // every frame drawn, in order

 protected:
  void DoInitialize() override { inner_.Initialize(); }
  void DoFinalize() override { inner_.Finalize(); }

 private:
  void Begin() {
    if (!drawing_) start_ = TClock::now();
    drawing_ = true;
  }
  IDrawSurface& inner_;
  bool drawing_ = false;
  TClock::time_point start_;
};

// The client's replay of one frame message on its own surface, timed; the sound bits it
// leaves behind are the server's no more, so they are put back.
TClock::duration TimedReplay(TQtSurface& client, const std::vector<uint8_t>& m) {
  IDrawSurface* server = Platform.Surface;
  const uint16_t sounds = FrameBuffer.Head.SoundBits;
  int32_t size;
  std::memcpy(&size, m.data() + 4, sizeof size);
  Platform.Surface = &client;
  const TClock::time_point start = TClock::now();
  ReplayFrame(m.data() + MessageHeaderBytes, size);
  const TClock::duration took = TClock::now() - start;
  Platform.Surface = server;
  FrameBuffer.Head.SoundBits = sounds;
  return took;
}

// The shipped match with the game's pictures, the server drawing on one Qt surface and a
// client replaying every frame message on another, both offscreen; the times of a frame on
// either side as counters, the ratio of their means, and the playing frames whose pixels
// differ (the score screens differ by design).
void BM_ReplayBesideServerDrawing(benchmark::State& state) {
  TQtImageList images;
  TQtSurface serverSurface(images), clientSurface(images);
  TTimedSurface timed(serverSurface);
  std::vector<double> drawUs, replayUs;
  int differing = 0;  // playing frames whose pixels differ on the two sides
  Nulls.Install();
  Session = &Sent;
  Platform.Images = &images;
  Platform.Surface = &timed;
  StartUpGame();
  for (auto _ : state) {
    PrepareShippedMatch(1);
    clientSurface.SetSurfaceSize(32 * Settings.ArenaWidth, 32 * Settings.ArenaHeight);
    clientSurface.Initialize();
    timed.Frames.clear();
    PlayMatch({}, MatchFrames, [&](int64_t) {
      for (const std::vector<uint8_t>& m : Sent.Messages)
        replayUs.push_back(Micros(TimedReplay(clientSurface, m)));
      Sent.Messages.clear();
      differing += !Waiting && serverSurface.BackBuffer() != clientSurface.BackBuffer();
    });
    for (TClock::duration d : timed.Frames) drawUs.push_back(Micros(d));
  }
  state.counters["frames_drawn"] = static_cast<double>(drawUs.size());
  state.counters["frames_replayed"] = static_cast<double>(replayUs.size());
  state.counters["playing_frames_differing"] = differing;
  state.counters["ratio"] =
      ReportTimes(state, "replay_", replayUs) / ReportTimes(state, "server_draw_", drawUs);
}
BENCHMARK(BM_ReplayBesideServerDrawing)->Iterations(5)->Unit(benchmark::kMillisecond);
}  // namespace

// The game's pictures and settings file are read from the assets folder, as the game reads
// them from its run folder. --long plays the whole minute of the match.
int main(int argc, char** argv) {
  if (TakeFlag(argc, argv, "--long")) MatchFrames = LongMatchFrames;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (chdir(OF_SOURCE_DIR "/assets") != 0) return 1;
  if (enet_initialize() != 0) return 1;
  const int status = RunBenchmarks(argc, argv);
  enet_deinitialize();
  return status;
}

// Network matches between separate processes: the simulator hosting on the loopback
// provider and headless clients joining it, each with its own settings file.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>

#include "Process.h"
#include "settings/settings.h"
#include "support/FreePort.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
// One message of a stream the simulator wrote: its header's Size and its bytes.
struct TMessage {
  int32_t Size;
  std::string Bytes;
};

// Splits a stream of game messages (each Size + 12 bytes); a torn tail is kept as a message
// of Size -1, so that a comparison sees it.
std::vector<TMessage> SplitMessages(const std::string& stream) {
  std::vector<TMessage> out;
  for (size_t at = 0; at < stream.size();) {
    int32_t size = -1;
    if (at + 8 <= stream.size()) std::memcpy(&size, stream.data() + at + 4, 4);
    size_t length = size >= 0 ? static_cast<size_t>(size) + 12 : stream.size() - at;
    if (at + length > stream.size()) size = -1, length = stream.size() - at;
    out.push_back({size, stream.substr(at, length)});
    at += length;
  }
  return out;
}

// The frame messages of a stream: those with a whole frame head.
std::vector<std::string> FramesOf(const std::string& stream) {
  std::vector<std::string> frames;
  for (const TMessage& m : SplitMessages(stream))
    if (m.Size >= 23) frames.push_back(m.Bytes);
  return frames;
}

// A player's pixel position in the head of a frame message.
struct TAt {
  int16_t X, Y;
};
TAt PlayerAt(const std::string& frame, int slot) {
  TAt at;
  std::memcpy(&at, frame.data() + 8 + 5 * slot, sizeof at);
  return at;
}

// Where a slot went during a match: first and last position, and whether it ever stepped
// back or off its line.
struct TPath {
  TAt First{}, Last{};
  bool OnlyRight = true, OnlyDown = true;
};
TPath PathOf(const std::vector<std::string>& frames, int slot) {
  TPath p;
  if (frames.empty()) return p;
  p.First = p.Last = PlayerAt(frames.front(), slot);
  for (const std::string& f : frames) {
    TAt at = PlayerAt(f, slot);
    p.OnlyRight = p.OnlyRight && at.Y == p.First.Y && at.X >= p.Last.X;
    p.OnlyDown = p.OnlyDown && at.X == p.First.X && at.Y >= p.Last.Y;
    p.Last = at;
  }
  return p;
}

// The line of a run's output that starts with `prefix`, or "".
std::string LineOf(const std::string& out, const std::string& prefix) {
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) return line;
  return "";
}

// A client's closing line: ticks, frames replayed, game messages received.
struct TClientSummary {
  int Frames = -1, Replayed = -1, Messages = -1;
};
TClientSummary ClientSummary(const std::string& out) {
  std::smatch m;
  TClientSummary s;
  if (std::regex_search(out, m, std::regex(R"(frames=(\d+) replayed=(\d+) messages=(\d+))")))
    s = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])};
  return s;
}

// Holds the arrow keys of the script from tick 0 to 90.
const char* const kRight = "0 39\n90\n";
const char* const kDown = "0 40\n90\n";
// How long any one run may take here before the test calls it hung.
constexpr int RunMs = 20000;
}  // namespace

class NetPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeScratchDir("netplay");
    port_ = FreeLoopbackPort();
    ASSERT_NE(port_, 0);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The settings file of machine `name`: three players on an open 15 x 11 arena at 60
  // frames a second, `remote` the slots steered over the network.
  void WriteSettings(const std::string& name, std::initializer_list<int> remote) {
    TGameSettings s{};
    s.ArenaWidth = 15;
    s.ArenaHeight = 11;
    for (int i = 0; i < 3; ++i) s.PlayerEnabled[i] = 1;
    const uint8_t arrows[6] = {3, 2, 0, 1, 5, 4};  // Up, Down, Left, Right, Space, Enter
    for (auto& keys : s.PlayerKeys) std::memcpy(keys, arrows, sizeof arrows);
    for (int slot : remote) s.PlayerRemote[slot] = 1;
    s.MapPicture.Set("map.bmp");
    s.BombTime = 160;
    s.InitialBombs = 1;
    s.InitialBombLength = 1;
    s.InitialSpeed = 20;
    s.MonsterCount = -1;
    s.DefaultFps = 60;
    WriteSettingsFile(Path(name, ".ini"), s);
  }

  // A file of machine `name` in the test folder.
  std::string Path(const std::string& name, const std::string& ending) const {
    return (dir_ / (name + ending)).string();
  }
  std::string Read(const std::string& name, const std::string& ending) const {
    std::ifstream in(Path(name, ending), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // An input script for machine `name`; its option.
  std::string Script(const std::string& name, const std::string& text) {
    std::ofstream(Path(name, ".txt")) << text;
    return " --input " + Path(name, ".txt");
  }

  // Starts the simulator as machine `name` ("--serve" or "--join" in `mode`) on this test's
  // session and port, with its own settings and output file, plus `extra` options.
  std::unique_ptr<TProcess> Start(const std::string& mode, const std::string& name,
                                  const std::string& extra) {
    std::vector<std::string> args = {OF_BINARY_DIR "/tools/sim/orbafulm-sim", mode};
    std::istringstream more("--settings " + Path(name, ".ini") + " --out " + Path(name, ".bin") +
                            " --port " + std::to_string(port_) + " --session Night --name " + name +
                            " " + extra);
    for (std::string word; more >> word;) args.push_back(word);
    return std::make_unique<TProcess>(args, Path(name, ".err"));
  }
  // A server that is already listening.
  std::unique_ptr<TProcess> Serve(const std::string& name, const std::string& extra) {
    auto server = Start("--serve", name, "--provider loopback --seed 3 " + extra);
    EXPECT_TRUE(server->WaitForLine(name + " connected.", RunMs)) << Read(name, ".err");
    return server;
  }
  std::unique_ptr<TProcess> Join(const std::string& name, const std::string& extra) {
    return Start("--join", name, "--provider loopback " + extra);
  }

  // Expects a client's run to have replayed exactly the frames the server sent, in order,
  // with every key message it sent delivered to the server.
  void ExpectFaithfulClient(const std::string& client, const TProcess& run,
                            const TProcess& server) {
    const std::vector<std::string> sent = FramesOf(Read("host", ".bin"));
    const std::vector<std::string> got = FramesOf(Read(client, ".bin"));
    EXPECT_GT(sent.size(), 100u);
    EXPECT_EQ(got.size(), sent.size()) << client;
    EXPECT_TRUE(got == sent) << client << " received other frames than were sent";
    EXPECT_EQ(ClientSummary(run.Stdout()).Replayed, static_cast<int>(sent.size())) << client;
    std::smatch crc;  // and showed them, through its playout buffer, whole and in order
    const std::string shown = LineOf(run.Stdout(), "shown=");
    EXPECT_TRUE(std::regex_search(shown, crc, std::regex(R"(arrived_crc=(\w+) shown_crc=(\w+))")) &&
                crc[1] == crc[2])
        << shown;
    const std::string keys = LineOf(run.Stdout(), "keys name=" + client + " ");
    EXPECT_NE(keys, "") << run.Stdout();
    EXPECT_EQ(LineOf(server.Stdout(), "keys name=" + client + " "), keys)
        << "every key message of " << client << " reaches the server intact";
  }

  fs::path dir_;
  uint16_t port_ = 0;
};

TEST_F(NetPlay, AClientReplaysEveryFrameSentAndSteersItsRemotePlayer) {
  WriteSettings("host", {1});
  WriteSettings("alice", {1});
  auto server = Serve("host", "--clients 1 --frames 240 --linger 300");
  auto alice = Join("alice", "--frames 150 --wait-close 5000" + Script("alice", kRight));
  ASSERT_EQ(server->Wait(RunMs), 0) << Read("host", ".err") << server->Stdout();
  ASSERT_EQ(alice->Wait(RunMs), 0) << Read("alice", ".err");

  EXPECT_TRUE(Read("alice", ".bin") == Read("host", ".bin")) << "the same bytes, nothing else";
  ExpectFaithfulClient("alice", *alice, *server);
  EXPECT_NE(server->Stdout().find("] alice connected.\n"), std::string::npos) << server->Stdout();

  const std::vector<std::string> frames = FramesOf(Read("host", ".bin"));
  ASSERT_GT(frames.size(), 100u);
  TPath remote = PathOf(frames, 1), local = PathOf(frames, 0);
  EXPECT_TRUE(remote.OnlyRight);
  EXPECT_EQ(remote.First.X, 0);
  EXPECT_GE(remote.Last.X, 96) << "the client's right arrow walked slot 1 along the bottom row";
  EXPECT_EQ(remote.Last.X, PlayerAt(frames[frames.size() - 30], 1).X) << "and released, it stops";
  EXPECT_EQ(local.First.X, local.Last.X) << "the server's own player had no key";
  EXPECT_EQ(local.First.Y, local.Last.Y);
}

TEST_F(NetPlay, ThreeMachinesEachSteerTheirOwnPlayerAndShowOnlyServerFrames) {
  WriteSettings("host", {1, 2});
  WriteSettings("alice", {1});
  WriteSettings("bob", {2});
  auto server = Serve("host", "--clients 2 --frames 240 --linger 300");
  auto alice = Join("alice", "--frames 150 --wait-close 8000" + Script("alice", kRight));
  ASSERT_TRUE(server->WaitForLine("alice connected.", RunMs));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // alice's keys come early
  auto bob = Join("bob", "--frames 150 --wait-close 8000" + Script("bob", kDown));
  ASSERT_EQ(server->Wait(RunMs), 0) << Read("host", ".err") << server->Stdout();
  ASSERT_EQ(alice->Wait(RunMs), 0) << Read("alice", ".err");
  ASSERT_EQ(bob->Wait(RunMs), 0) << Read("bob", ".err");

  for (const char* client : {"alice", "bob"}) {
    ExpectFaithfulClient(client, client[0] == 'a' ? *alice : *bob, *server);
    const std::vector<TMessage> all = SplitMessages(Read(client, ".bin"));
    const auto keyMessages = std::count_if(
        all.begin(), all.end(), [](const TMessage& m) { return m.Size >= 0 && m.Size < 23; });
    EXPECT_GT(keyMessages, 0) << client << " got the other client's key messages, and dropped them";
  }
  const std::vector<std::string> frames = FramesOf(Read("host", ".bin"));
  TPath first = PathOf(frames, 1), second = PathOf(frames, 2);
  EXPECT_TRUE(first.OnlyRight) << "slot 1 follows alice's keys only";
  EXPECT_GE(first.Last.X - first.First.X, 96);
  EXPECT_TRUE(second.OnlyDown) << "slot 2 follows bob's keys only";
  EXPECT_GE(second.Last.Y - second.First.Y, 96);
}

TEST_F(NetPlay, AKilledClientIsReportedGoneWithinTwoSecondsAndTheOthersPlayOn) {
  WriteSettings("host", {1, 2});
  WriteSettings("alice", {1});
  WriteSettings("bob", {2});
  auto server = Serve("host", "--clients 2 --frames 420 --linger 300");
  auto alice = Join("alice", "--frames 60 --wait-close 15000");
  auto bob = Join("bob", "--frames 100000");
  ASSERT_TRUE(server->WaitForLine("bob connected.", RunMs)) << Read("host", ".err");
  ASSERT_TRUE(server->WaitForLine("alice connected.", RunMs)) << Read("host", ".err");
  std::this_thread::sleep_for(std::chrono::seconds(1));  // the match is on
  bob->Kill();
  const auto killed = TProcess::Clock::now();
  auto gone = server->WaitForLine("] bob disconnected.", 5000);
  ASSERT_TRUE(gone) << server->Stdout();
  EXPECT_LE(gone->At - killed, std::chrono::seconds(2));

  ASSERT_EQ(server->Wait(RunMs), 0) << Read("host", ".err") << server->Stdout();
  EXPECT_NE(server->Stdout().find("\nframes=420 "), std::string::npos) << server->Stdout();
  ASSERT_EQ(alice->Wait(RunMs), 0) << Read("alice", ".err");
  EXPECT_NE(alice->Stdout().find("] bob disconnected.\n"), std::string::npos) << alice->Stdout();
  EXPECT_NE(alice->Stdout().find("] host is in the session.\n"), std::string::npos)
      << "alice names the host, who was there before her";
  EXPECT_NE(alice->Stdout().find("] The host left the session.\n"), std::string::npos)
      << alice->Stdout();
  ExpectFaithfulClient("alice", *alice, *server);
}

// Its last key message goes out on its last tick: a client that closes at once loses it.
TEST_F(NetPlay, AClientLeavingBeforeTheServerStillDeliversItsLastKeyMessage) {
  WriteSettings("host", {1});
  WriteSettings("alice", {1});
  for (int round = 0; round < 3; ++round) {  // the loss came in about half the rounds
    auto server = Serve("host", "--clients 1 --frames 90 --linger 0");
    auto alice = Join("alice", "--frames 45" + Script("alice", kRight));
    ASSERT_EQ(alice->Wait(RunMs), 0) << Read("alice", ".err");
    ASSERT_EQ(server->Wait(RunMs), 0) << Read("host", ".err");
    const std::string sent = LineOf(alice->Stdout(), "keys name=alice ");
    EXPECT_NE(sent, "") << alice->Stdout();
    EXPECT_EQ(LineOf(server->Stdout(), "keys name=alice "), sent) << "round " << round;
  }
}

TEST_F(NetPlay, AClientThatCameAndWentCountsAsJoinedButNotAsIn) {
  WriteSettings("host", {1});
  WriteSettings("alice", {1});
  auto server = Serve("host", "--clients 2 --frames 5 --wait-clients 2500");
  auto alice = Join("alice", "--frames 5");
  ASSERT_EQ(alice->Wait(RunMs), 0) << Read("alice", ".err");
  EXPECT_EQ(server->Wait(RunMs), 2);
  EXPECT_NE(Read("host", ".err")
                .find("only 1 of 2 clients joined within 2500 ms, and 1 of them left again"),
            std::string::npos)
      << Read("host", ".err");
}

TEST_F(NetPlay, ServingAloneWritesWhatTheSimulatorWrites) {
  WriteSettings("host", {});
  WriteSettings("plain", {});
  const std::string script = "0 39\n30 40\n60\n";
  auto server = Serve("host", "--clients 0 --frames 90 --linger 0" + Script("host", script));
  TProcess plain(
      {OF_BINARY_DIR "/tools/sim/orbafulm-sim", "--settings", Path("plain", ".ini"), "--seed", "3",
       "--frames", "90", "--input", Path("host", ".txt"), "--out", Path("plain", ".bin")},
      Path("plain", ".err"));
  ASSERT_EQ(server->Wait(RunMs), 0) << Read("host", ".err") << server->Stdout();
  ASSERT_EQ(plain.Wait(RunMs), 0) << Read("plain", ".err");
  EXPECT_FALSE(Read("host", ".bin").empty());
  EXPECT_TRUE(Read("host", ".bin") == Read("plain", ".bin"));
  auto summary = [](const TProcess& p) {
    return std::regex_replace(LineOf(p.Stdout(), "frames="), std::regex(" us_per_tick=.*"), "");
  };
  EXPECT_EQ(summary(*server), summary(plain));
  EXPECT_NE(summary(plain), "");
}

TEST_F(NetPlay, FailuresEndAtOnceWithAClearMessageAndNothingWritten) {
  WriteSettings("host", {});
  struct Case {
    std::string mode, extra, says;
  };
  const Case cases[] = {
      {"--serve", "--provider pigeon --seed 1 --frames 5", "--provider must be loopback or udp"},
      {"--serve", "--seed 1 --frames 5", "No network provider is selected."},
      {"--join", "--provider loopback --frames 5 --port 0", "--port must be 1..65535"},
      {"--join", "--provider loopback --frames 5 --playout maybe", "--playout must be on or off"},
      {"--serve", "--provider loopback --seed 1 --frames 5 --wait-clients soon",
       "--wait-clients must be"},
      {"--serve", "--provider loopback --seed 1 --frames 5 --host 127.0.0.1",
       "unknown argument --host"},
      {"--join", "--provider loopback --frames 5", "No session named \"Night\" was found."},
      {"--serve", "--provider loopback --seed 1 --frames 5 --clients 1 --wait-clients 200",
       "only 0 of 1 clients joined within 200 ms"},
      {"--serve", "--join --provider loopback --seed 1 --frames 5", "exclude each other"},
  };
  for (const Case& c : cases) {
    auto run = Start(c.mode, "host", c.extra);
    EXPECT_EQ(run->Wait(RunMs), 2) << c.extra;
    EXPECT_NE(Read("host", ".err").find(c.says), std::string::npos) << Read("host", ".err");
    EXPECT_FALSE(fs::exists(Path("host", ".bin"))) << c.extra;
  }

  WriteSettings("second", {});
  auto holder = Serve("host", "--clients 1 --frames 5 --wait-clients 10000");
  auto second = Start("--serve", "second", "--provider loopback --seed 1 --frames 5");
  EXPECT_EQ(second->Wait(RunMs), 2);
  EXPECT_NE(Read("second", ".err").find("is in use"), std::string::npos) << Read("second", ".err");
}

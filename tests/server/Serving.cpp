// The built orbafulm-server with simulator clients on loopback: slots handed out and taken
// back, rounds and matches running by themselves, a spectator, and a clean stop.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "match/ReplayReader.h"
#include "netplay/Process.h"
#include "settings/settings.h"
#include "support/FreePort.h"
#include "support/ScratchDir.h"
#include "support/TinyArena.h"

namespace fs = std::filesystem;

namespace {
constexpr int RunMs = 60000;  // how long any one wait may take before the test calls it hung

// A player's pixel position in the head of a frame message.
struct TAt {
  int16_t X, Y;
  bool operator==(const TAt&) const = default;
};

// The frame messages of a stream of game messages: those with a whole frame head.
std::vector<std::string> FramesOf(const std::string& stream) {
  std::vector<std::string> frames;
  for (size_t at = 0; at + 8 <= stream.size();) {
    int32_t size;
    std::memcpy(&size, stream.data() + at + 4, 4);
    const size_t length = static_cast<size_t>(size) + 12;
    if (size >= 23 && at + length <= stream.size()) frames.push_back(stream.substr(at, length));
    at += length;
  }
  return frames;
}

TAt PlayerAt(const std::string& frame, int slot) {
  TAt at;
  std::memcpy(&at, frame.data() + 8 + 5 * slot, sizeof at);
  return at;
}

class Serving : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeScratchDir("serving");
    port_ = FreeLoopbackPort();
    ASSERT_NE(port_, 0);
    WriteSettings();
  }
  void TearDown() override { fs::remove_all(dir_); }

  void WriteSettings() { WriteSettingsFile(Path("game.ini"), TinyArenaSettings()); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }

  // The server with these extra lines in its file, once it has started.
  std::unique_ptr<TProcess> Serve(const std::string& extra = "") {
    std::ofstream(Path("server.ini"))
        << "[Server]\nSession=Night\nProvider=loopback\nPort=" << port_
        << "\nSettings=" << Path("game.ini") << "\nPoints=1\nScorePauseMs=200\nWelcome=Be nice\n"
        << extra;
    auto server = std::make_unique<TProcess>(
        std::vector<std::string>{OF_BINARY_DIR "/orbafulm-server", "--config", Path("server.ini")},
        Path("server.err"));
    EXPECT_TRUE(server->WaitForLine(" start ", RunMs)) << Read("server.err");
    return server;
  }
  // A simulator client `name` playing `frames` frames, with an input script if given.
  std::unique_ptr<TProcess> Join(const std::string& name, int frames,
                                 const std::string& script = "", const std::string& extra = "") {
    std::string options = "--join --settings " + Path("game.ini") + " --out " +
                          Path(name + ".bin") + " --port " + std::to_string(port_) +
                          " --session Night --provider loopback --wait-close 5000 --name " + name +
                          " --frames " + std::to_string(frames) + " " + extra;
    if (!script.empty()) {
      std::ofstream(Path(name + ".txt")) << script;
      options += " --input " + Path(name + ".txt");
    }
    std::vector<std::string> args = {OF_BINARY_DIR "/tools/sim/orbafulm-sim"};
    std::istringstream words(options);
    for (std::string w; words >> w;) args.push_back(w);
    return std::make_unique<TProcess>(args, Path(name + ".err"));
  }
  // Sends a signal to the server, never to -1 (every process of ours) once it has ended.
  static void Signal(TProcess& server, int signal) {
    ASSERT_GT(server.Pid(), 0) << "the server has ended already";
    kill(server.Pid(), signal);
  }
  // Waits for a line of the server's log.
  void ExpectLog(TProcess& server, const std::string& text) {
    EXPECT_TRUE(server.WaitForLine(text, RunMs)) << "no \"" << text << "\" in\n" << server.Stdout();
  }

  fs::path dir_;
  uint16_t port_ = 0;
};
}  // namespace

TEST_F(Serving, TwoClientsGetSlotsTheComputerFillsTheRestAndMatchesRunOnTheirOwn) {
  auto server = Serve("MinPlayers=2\nBots=easy\nRoundSeconds=12\n");
  auto ann = Join("ann", 2000, "0 39\n150 32\n152\n");  // walks right, then lays a bomb
  ExpectLog(*server, "slot player 1 to ann");
  auto ben = Join("ben", 2000, "150 32\n152\n");  // only lays a bomb
  ExpectLog(*server, "slot player 2 to ben");
  ExpectLog(*server, "match-start match=1 1=ann 2=ben 3=computer (easy) 4=computer (easy)");
  auto result = server->WaitForLine("round-result match=1 round=1", RunMs);
  ASSERT_TRUE(result) << server->Stdout();
  if (result->Text.find("winner=none") != std::string::npos) {
    ExpectLog(*server, "round-start match=1 round=2");
  } else {  // one round's point wins the match here, and the next has the same people
    ExpectLog(*server, "match-result match=1");
    ExpectLog(*server, "match-start match=2 1=ann 2=ben");
    ExpectLog(*server, "round-start match=2 round=1");
  }
  EXPECT_EQ(ann->Wait(RunMs), 0);
  EXPECT_EQ(ben->Wait(RunMs), 0);

  // In the first round ann walked right, ben stood still, the computer moved its two.
  const std::vector<std::string> frames = FramesOf(Read("ben.bin"));
  ASSERT_GT(frames.size(), 200u);
  // The first frame of play, the last before anyone moved from the start.
  auto anyMoves = [&](size_t f) {
    for (int slot = 0; slot < 4; ++slot)
      if (!(PlayerAt(frames[f], slot) == PlayerAt(frames[f + 1], slot))) return true;
    return false;
  };
  size_t first = 0;
  while (first + 1 < frames.size() && !anyMoves(first)) ++first;
  bool annRight = false, benStill = true, computerMoved = false;
  for (size_t f = first; f < std::min(first + 60, frames.size()); ++f) {
    annRight = annRight || PlayerAt(frames[f], 0).X > PlayerAt(frames[first], 0).X;
    benStill = benStill && PlayerAt(frames[f], 1) == PlayerAt(frames[first], 1);
    computerMoved = computerMoved || !(PlayerAt(frames[f], 3) == PlayerAt(frames[first], 3));
  }
  std::string path;  // the players' first positions, for a failure's message
  for (size_t f = first; f < std::min(first + 60, frames.size()); f += 10)
    for (int slot = 0; slot < 4; ++slot)
      path += std::to_string(PlayerAt(frames[f], slot).X) + "," +
              std::to_string(PlayerAt(frames[f], slot).Y) + (slot == 3 ? "\n" : " ");
  EXPECT_TRUE(annRight) << path;
  EXPECT_TRUE(benStill) << "nobody steered ben's player but ben";
  EXPECT_TRUE(computerMoved);
}

TEST_F(Serving, ALeaversSlotGoesToTheComputerThenToTheNextJoinerAndASpectatorGetsNone) {
  auto server = Serve();
  auto ann = Join("ann", 120);
  ExpectLog(*server, "slot player 1 to ann");
  EXPECT_EQ(ann->Wait(RunMs), 0);
  ExpectLog(*server, "leave ann");
  ExpectLog(*server, "slot player 1 to the computer");
  auto eve = Join("eve", 300, "", "--slots 0");
  ExpectLog(*server, "slot-request eve asks for 0");
  auto cid = Join("cid", 300);
  ExpectLog(*server, "slot player 1 to cid");
  EXPECT_EQ(eve->Wait(RunMs), 0);
  EXPECT_EQ(cid->Wait(RunMs), 0);
  EXPECT_EQ(server->Stdout().find("to eve"), std::string::npos) << server->Stdout();
  EXPECT_GT(FramesOf(Read("eve.bin")).size(), 100u) << "a spectator sees the match";
}

TEST_F(Serving, SigtermWithMembersInClosesTheSessionForThemAndEndsCleanly) {
  auto server = Serve();
  auto ann = Join("ann", 100000);
  ExpectLog(*server, "slot player 1 to ann");
  ASSERT_TRUE(ann->WaitForLine("Server is in the session.", RunMs));
  Signal(*server, SIGTERM);
  EXPECT_EQ(server->Wait(RunMs), 0);
  EXPECT_NE(server->Stdout().find(" stop members=1"), std::string::npos) << server->Stdout();
  EXPECT_TRUE(ann->WaitForLine("The host left the session.", RunMs));
  EXPECT_EQ(ann->Wait(RunMs), 0);
}

TEST_F(Serving, ABadServerFileEndsItAtOnceWithTheReasonAndAFailingStatus) {
  std::ofstream(Path("bad.ini")) << "[Server]\nPort=99999\n";
  TProcess server({OF_BINARY_DIR "/orbafulm-server", "--config", Path("bad.ini")},
                  Path("server.err"));
  EXPECT_NE(server.Wait(RunMs), 0);
  EXPECT_NE(Read("server.err").find("bad.ini: [Server] Port must be a whole number 1..65535"),
            std::string::npos)
      << Read("server.err");
  std::ofstream(Path("server.ini")) << "[Server]\nSettings=" << Path("none.ini") << "\n";
  TProcess noSettings({OF_BINARY_DIR "/orbafulm-server", "--config", Path("server.ini"), "--port",
                       std::to_string(port_)},
                      Path("server.err"));
  EXPECT_EQ(noSettings.Wait(RunMs), 1);
  EXPECT_NE(Read("server.err").find("none.ini"), std::string::npos) << Read("server.err");
}

TEST_F(Serving, SighupRereadsTheFileBetweenMatchesAndABadOneKeepsTheOldValues) {
  auto server = Serve("MinPlayers=2\n");  // nobody comes: it waits
  std::ofstream(Path("server.ini"), std::ios::trunc) << "[Server]\nPoints=0\n";
  Signal(*server, SIGHUP);
  ExpectLog(*server, "reread-failed");
  EXPECT_NE(server->Stdout().find("Points must be a whole number 1..1000"), std::string::npos);
  std::ofstream(Path("server.ini"), std::ios::trunc)
      << "[Server]\nSession=Night\nProvider=loopback\nPort=" << port_
      << "\nSettings=" << Path("game.ini") << "\nMinPlayers=0\nBots=hard\nScorePauseMs=200\n";
  Signal(*server, SIGHUP);
  ExpectLog(*server, "reread server file read again");
  ExpectLog(*server, "match-start match=1 1=computer (hard) 2=computer (hard)");
  Signal(*server, SIGTERM);
  EXPECT_EQ(server->Wait(RunMs), 0);
}

// Asked to record, the server writes every match into replays/ of the folder it runs in, and a
// stop ends the file whole.
TEST_F(Serving, RecordsItsMatchesIntoItsFolderWhenAsked) {
  std::ofstream(Path("server.ini"))
      << "[Server]\nSession=Night\nProvider=loopback\nPort=" << port_
      << "\nSettings=" << Path("game.ini") << "\nMinPlayers=0\nRecordReplays=true\n";
  TProcess server(
      {"/bin/sh", "-c",
       "cd '" + dir_.string() + "' && exec " OF_BINARY_DIR "/orbafulm-server --config server.ini"},
      Path("server.err"));
  ExpectLog(server, " round-start ");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Signal(server, SIGTERM);
  EXPECT_EQ(server.Wait(RunMs), 0) << Read("server.err");
  std::vector<fs::path> replays;
  for (const auto& e : fs::directory_iterator(dir_ / "replays")) replays.push_back(e.path());
  ASSERT_EQ(replays.size(), 1u);
  const TReplay replay = ReadReplayFile(replays[0].string());
  EXPECT_EQ(replay.Problem, "") << "the file ends whole";
  EXPECT_GT(replay.Frames.size(), 10u);
  EXPECT_EQ(replay.Rounds.size(), 1u);
}

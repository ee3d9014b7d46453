// The server file and the command line over it: defaults without either, each bad value a
// clear error that keeps nothing of the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "server/ServerConfig.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
// Every test gets a scratch folder of its own, made before its body and removed with all its files
// after it, so a path from Write is good only within the test that asked for it.
class ServerFile : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeScratchDir("serverfile"); }
  void TearDown() override { fs::remove_all(dir_); }
  // A server file of these lines; its path.
  std::string Write(const std::string& text) {
    const std::string path = (dir_ / ("server" + std::to_string(++files_) + ".ini")).string();
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // whole text is on disk before the caller hands the path to the reader.
    std::ofstream(path) << text;
    return path;
  }
  fs::path dir_;
  int files_ = 0;  // each file of its own name: QSettings keeps what it read of a path
};
}  // namespace

TEST_F(ServerFile, NoFileAndNoOptionsServeTheShippedSettingsAsOrbaFulmOnTheGamePort) {
  TServerConfig c;
  // Starts as true so that the check below shows the call itself clears it, even when there are no
  // arguments to go through.
  bool help = true;
  EXPECT_EQ(ReadServerCommandLine({}, c, help), "");
  EXPECT_FALSE(help);
  EXPECT_EQ(c.Session, "OrbaFulm");
  EXPECT_EQ(c.Port, GamePort);
  EXPECT_EQ(c.Settings, "fulm.ini");
  EXPECT_EQ(c.Provider, "udp");
  EXPECT_EQ(c.MinPlayers, 1);
}

TEST_F(ServerFile, EveryKeyIsReadAndTheCommandLineWinsOverTheFile) {
  // The comma in Welcome matters: QSettings splits an unquoted value at commas into a list, and
  // the text must still come back as one string. OpenPort=yes shows that a switch may be written
  // in words other than true and false.
  const std::string path = Write(
      "[Server]\nSession=Lan party\nName=Box\nPort=27001\nProvider=loopback\n"
      "Settings=party.ini\nBots=hard\nPoints=7\nMinPlayers=2\nScorePauseMs=1500\nRoundSeconds=90\n"
      "Welcome=Hi, all of you\nRecordReplays=false\nOpenPort=yes\nPortLeaseSeconds=120\n"
      "StunServer=stun.example:3479\n");
  TServerConfig c;
  bool help;
  // One option stands before --config and one after it, and both must win: port 27002 over the
  // file's 27001, easy over its hard. Applying the arguments strictly from left to right would let
  // the file undo --port.
  ASSERT_EQ(ReadServerCommandLine({"--port", "27002", "--config", path, "--bots", "easy"}, c, help),
            "");
  EXPECT_EQ(c.Session, "Lan party");
  EXPECT_EQ(c.Name, "Box");
  EXPECT_EQ(c.Port, 27002);
  EXPECT_EQ(c.Provider, "loopback");
  EXPECT_EQ(c.Settings, "party.ini");
  EXPECT_EQ(c.BotLevel, BotEasy);
  EXPECT_EQ(c.WinPoints, 7);
  EXPECT_EQ(c.MinPlayers, 2);
  EXPECT_EQ(c.ScorePauseMs, 1500);
  EXPECT_EQ(c.RoundSeconds, 90);
  EXPECT_EQ(c.Welcome, "Hi, all of you");
  EXPECT_TRUE(c.OpenPort);
  EXPECT_EQ(c.PortLeaseSeconds, 120);
  EXPECT_EQ(c.StunServer, "stun.example:3479");
}

TEST_F(ServerFile, ABadFileIsAClearErrorAndKeepsNothingOfIt) {
  // The last case puts a good Session before a bad Port. A reader that stored each value as it
  // went would leave "Kept" behind, and the check for the default name below would fail.
  const struct {
    const char* Text;
    const char* Error;  // a part of the error text
  } cases[] = {
      {"[Server]\nPort=0\n", "Port must be a whole number 1..65535"},
      {"[Server]\nPort=70000\n", "Port must be a whole number 1..65535"},
      {"[Server]\nPort=12ab\n", "Port must be a whole number"},
      {"[Server]\nProvider=tcp\n", "Provider must be udp or loopback"},
      {"[Server]\nBots=godlike\n", "Bots must be easy, normal or hard"},
      {"[Server]\nPoints=0\n", "Points must be a whole number 1..1000"},
      {"[Server]\nMinPlayers=5\n", "MinPlayers must be a whole number 0..4"},
      {"[Server]\nScorePauseMs=-1\n", "ScorePauseMs must be a whole number"},
      {"[Server]\nRoundSeconds=100000\n", "RoundSeconds must be a whole number 0..86400"},
      {"[Server]\nSession=\n", "Session must not be empty"},
      {"[Server]\nRecordReplays=maybe\n", "RecordReplays must be true or false"},
      {"[Server]\nOpenPort=maybe\n", "OpenPort must be true or false"},
      {"[Server]\nPortLeaseSeconds=5\n", "PortLeaseSeconds must be a whole number 10..86400"},
      {"[Server]\nStunServer=stun.example:0\n", "StunServer: the port of"},
      {"[Server]\nSesion=Typo\n", "unknown key Sesion"},
      {"[Sever]\nSession=Typo\n", "unknown group [Sever]"},
      {"Session=Typo\n", "Session is outside [Server]"},
      {"[Server]\nSession=Kept\nPort=0\n", "[Server] Port"},
  };
  for (const auto& c : cases) {
    const std::string path = Write(c.Text);
    TServerConfig config;
    // The config is new for each case, so whatever differs from the defaults afterwards came from
    // this one file.
    const std::string error = ReadServerFile(path, config);
    EXPECT_NE(error.find(c.Error), std::string::npos) << c.Text << " gave: " << error;
    // Searching backwards from position 0 can match only at the very start, so this asks for the
    // path as the error's prefix, not just somewhere in it.
    EXPECT_EQ(error.rfind(path, 0), 0u) << "the error names the file: " << error;
    EXPECT_EQ(config.Session, "OrbaFulm") << c.Text;
    EXPECT_EQ(config.Port, GamePort) << c.Text;
  }
}

TEST_F(ServerFile, AMissingFileAndBadOptionsAreErrorsToo) {
  // The table uses dir_, which SetUp has filled by now. The second case names a folder, which
  // exists but is no file to read. A bad option value gets the same wording as a bad key, with the
  // option's name in front.
  const struct {
    std::vector<std::string> Args;
    const char* Error;
  } cases[] = {
      {{"--config", (dir_ / "none.ini").string()}, "cannot read the server file"},
      {{"--config", dir_.string()}, "cannot read the server file"},
      {{"--port"}, "--port needs a value"},
      {{"--port", "0"}, "--port: Port must be"},
      {{"--bots", "5"}, "--bots: Bots must be"},
      {{"--players", "2"}, "unknown option --players"},
  };
  for (const auto& c : cases) {
    TServerConfig config;
    bool help;
    const std::string error = ReadServerCommandLine(c.Args, config, help);
    EXPECT_NE(error.find(c.Error), std::string::npos) << c.Args[0] << " gave: " << error;
  }
}

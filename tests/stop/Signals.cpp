// Real processes of the game and its tools end within two seconds on SIGTERM, SIGINT and SIGHUP,
// the frame tool ends with a message on a missing picture, and a save killed half-way loses
// nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "settings/settings.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
// The bytes of a file; empty when it cannot be read.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Waits until `ready` holds, at most `limit`; whether it did.
template <class F>
bool WaitFor(F ready, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// Whether the process catches `signal` (its handler is installed).
bool Catches(pid_t pid, int signal) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("SigCgt:", 0) == 0)
      return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
  return false;
}

// Whether one of the process's threads is SDL's audio thread: the sound device is open.
bool PlaysSound(pid_t pid) {
  std::error_code ec;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec))
    if (Slurp(task.path() / "comm").rfind("SDLAudio", 0) == 0) return true;
  return false;
}

// The wait status of `pid` once it ends within `limit`; -1 (and the process killed) otherwise.
int EndsWithin(pid_t pid, std::chrono::milliseconds limit) {
  int status = 0;
  if (WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit)) return status;
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// A folder of the test's own with the shipped pictures and settings, and the programs to start.
class ProcessFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeScratchDir("stop");
    for (const auto& f : fs::directory_iterator(fs::path(OF_SOURCE_DIR) / "assets"))
      if (f.path().extension() == ".bmp" || f.path().filename() == "fulm.ini")
        fs::copy_file(f.path(), dir_ / f.path().filename());
  }
  // A program a failed check left running is ended here.
  void TearDown() override {
    for (pid_t pid : started_)
      if (waitpid(pid, nullptr, WNOHANG) == 0) kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
    fs::remove_all(dir_);
  }

  // Starts a program of the build in the test's folder, headless and with the dummy sound device.
  pid_t Start(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid != 0) return started_.push_back(pid), pid;
    if (chdir(dir_.c_str()) != 0) _exit(127);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The names in the folder that are pending saves of the settings file.
  std::vector<std::string> Pending() const {
    std::vector<std::string> names;
    for (const auto& f : fs::directory_iterator(dir_))
      if (f.path().filename().string().rfind("fulm.ini.", 0) == 0)
        names.push_back(f.path().filename().string());
    return names;
  }

  const std::string bin_ = OF_BINARY_DIR;
  fs::path dir_;
  std::vector<pid_t> started_;
};

class Signals : public ProcessFixture, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Each, Signals, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// With sound on, the signal closes the window as the user would; nothing writes fulm.ini.
TEST_P(Signals, EndTheGameWithSoundOnAsClosingTheWindowDoes) {
  const std::string before = Slurp(dir_ / "fulm.ini");
  const pid_t pid = Start({bin_ + "/orbafulm"});
  ASSERT_TRUE(WaitFor([&] { return Catches(pid, GetParam()) && PlaysSound(pid); }, 20s))
      << "the game never opened its sound device";
  kill(pid, GetParam());
  const int status = EndsWithin(pid, 2s);
  ASSERT_TRUE(WIFEXITED(status)) << "still running 2 s after the signal, or killed by it";
  EXPECT_EQ(WEXITSTATUS(status), 128 + GetParam());
  EXPECT_EQ(Slurp(dir_ / "fulm.ini"), before);
  EXPECT_TRUE(Pending().empty());
}

// The tools keep the default actions, which end them at once.
TEST_P(Signals, EndTheSimulatorAndTheFrameTool) {
  const std::string ini = (dir_ / "fulm.ini").string();
  const std::vector<std::vector<std::string>> tools = {
      {bin_ + "/tools/sim/orbafulm-sim", "--settings", ini, "--seed", "1", "--frames", "1000000000",
       "--out", (dir_ / "out.bin").string()},
      {bin_ + "/tools/framedump/orbafulm-frames", "--settings", ini, "--seed", "1", "--frames",
       "1000000000", "--shots", "0", "--pictures", dir_.string(), "--out", dir_.string()}};
  for (const auto& tool : tools) {
    SCOPED_TRACE(tool[0]);
    const pid_t pid = Start(tool);
    ASSERT_TRUE(WaitFor(
        [&] { return fs::exists(dir_ / "out.bin") || fs::exists(dir_ / "frame-00000.png"); }, 20s))
        << "the tool never started playing";
    kill(pid, GetParam());
    const int status = EndsWithin(pid, 2s);
    ASSERT_NE(status, -1) << "still running 2 s after the signal";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam());
  }
}

using FrameTool = ProcessFixture;

// A map picture that is not there ends the frame tool with its name and status 1, not an abort.
TEST_F(FrameTool, WithoutItsMapPictureSaysSoAndExitsWithOne) {
  TGameSettings s = BuiltInSettings();
  s.MapPicture.Set("nosuch.bmp");
  std::ofstream(dir_ / "fulm.ini", std::ios::binary)
      .write(reinterpret_cast<const char*>(&s), sizeof s);
  const std::string cmd = bin_ + "/tools/framedump/orbafulm-frames --settings " +
                          (dir_ / "fulm.ini").string() + " --seed 1 --frames 10 --shots 1" +
                          " --pictures " + dir_.string() + " --out " + dir_.string() + " 2>" +
                          (dir_ / "err.txt").string();
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(Slurp(dir_ / "err.txt").find("nosuch.bmp"), std::string::npos)
      << Slurp(dir_ / "err.txt");
}

class KilledSave : public ProcessFixture {};

// A save killed at any moment leaves the old or the new record whole; the next start of the
// game removes what the killed save left behind.
TEST_F(KilledSave, LeavesTheOldFileWholeAndTheNextStartCleansUp) {
  const fs::path ini = dir_ / "fulm.ini";
  const std::string old = Slurp(ini);
  TGameSettings next{};
  std::memcpy(&next, old.data(), sizeof next);
  next.WoodCount += 1;
  const std::string fresh(reinterpret_cast<const char*>(&next), sizeof next);
  std::string left;  // a pending save a killed process left
  for (int attempt = 0; attempt < 500 && left.empty(); ++attempt) {
    const pid_t pid = fork();
    if (pid == 0) {
      for (;;) WriteSettingsFile(ini.string(), next);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(50 * (attempt % 20)));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    const std::string now = Slurp(ini);
    ASSERT_TRUE(now == old || now == fresh) << "a killed save left " << now.size() << " bytes";
    if (!Pending().empty()) left = Pending()[0];
  }
  ASSERT_FALSE(left.empty()) << "no kill landed between the write and the rename";
  const pid_t game = Start({bin_ + "/orbafulm"});
  EXPECT_TRUE(WaitFor([&] { return Pending().empty(); }, 20s)) << left << " is still there";
  kill(game, SIGTERM);
  EXPECT_NE(EndsWithin(game, 2s), -1);
}
}  // namespace

// The tools and scripts as a newcomer meets them: --help answers with the usage and touches
// nothing, and a command line that falls short says what is missing and writes nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
// A command's exit status and what it printed.
struct TRun {
  // The exit code, or -1 when the shell line did not exit normally, such as when a signal ended
  // it.
  int Status;
  std::string Stdout, Stderr;
};

// A file that cannot be opened reads as "", the same as an empty one.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

class CommandLines : public ::testing::Test {
 protected:
  void SetUp() override {
    // Made once per test, not per command: the commands a test loops over share work/, so a file
    // one of them leaves also fails the checks after it.
    dir_ = MakeScratchDir("tools");
    fs::create_directories(dir_ / "work");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs `command` (a shell line) in the empty folder work/, its output kept beside it.
  TRun Run(const std::string& command) {
    // The redirections belong to the command after &&, and out and err lie outside work/, so the
    // capture never shows up in Left(). Each run overwrites the last one's.
    const std::string line = "cd '" + (dir_ / "work").string() + "' && " + command + " >'" +
                             (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
    const int status = std::system(line.c_str());
    // std::system has waited for the shell, so both files are complete when read here.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(dir_ / "out"),
            ReadAll(dir_ / "err")};
  }
  // What the command left in work/.
  std::string Left() const {
    // Each name is followed by a space, so a leftover o.bin gives "o.bin ". Folders are named but
    // not entered, and the order is unspecified.
    std::string names;
    for (const auto& e : fs::directory_iterator(dir_ / "work"))
      names += e.path().filename().string() + " ";
    return names;
  }

  fs::path dir_;
};

// Both roots have to be absolute, since Run changes to work/ before the command starts.
const std::string Tools = OF_BINARY_DIR "/tools/";
const std::string Scripts = OF_SOURCE_DIR "/scripts/";
}  // namespace

TEST_F(CommandLines, HelpPrintsTheUsageExitsZeroAndWritesNothing) {
  const std::string commands[] = {
      Tools + "sim/orbafulm-sim --help",
      Tools + "sim/orbafulm-sim --serve --help",
      Tools + "sim/orbafulm-sim -h",
      Tools + "fulmini/orbafulm-fulmini --help",
      Tools + "assetgen/orbafulm-assetgen --help",
      Scripts + "build --help",
      Scripts + "build-sanitize --help",
      Scripts + "test --help",
      Scripts + "fuzz --help",
      Scripts + "soak --help",
      Scripts + "package --help",
      Scripts + "setup --help",
      Scripts + "netns-play --help",
  };
  for (const std::string& command : commands) {
    const TRun run = Run(command);
    EXPECT_EQ(run.Status, 0) << command << "\n" << run.Stderr;
    // rfind from position 0 can match only at the very start, so text printed before the usage
    // fails.
    EXPECT_EQ(run.Stdout.rfind("usage: ", 0), 0u) << command << "\n" << run.Stdout;
    EXPECT_EQ(run.Stderr, "") << command;
    EXPECT_EQ(Left(), "") << command;
  }
}

TEST_F(CommandLines, WhatIsMissingIsNamedAndNothingIsWritten) {
  struct TCase {
    std::string Command;
    // 2 where the command line itself falls short; 1 where it is complete but work/, being empty,
    // has no assets folder.
    int Status;
    // Sought anywhere in stderr. A closing "\n" pins the end of the list: "missing --out\n" does
    // not match if another option is named after --out.
    std::string Says;
  } cases[] = {
      {Tools + "sim/orbafulm-sim --settings s.ini --seed 1 --frames 5", 2, "missing --out\n"},
      {Tools + "sim/orbafulm-sim --out o.bin", 2, "missing --settings, --seed, --frames\n"},
      {Tools + "sim/orbafulm-sim --join --settings s.ini --out o.bin", 2, "missing --frames\n"},
      {Tools + "sim/orbafulm-sim --serve --settings s.ini --frames 5 --out o.bin", 2,
       "missing --seed\n"},
      {Tools + "fulmini/orbafulm-fulmini assets/fulm.ini", 1, "there is no folder assets"},
      {Tools + "fulmini/orbafulm-fulmini", 2, "usage: "},
      {Tools + "assetgen/orbafulm-assetgen --pictures", 2, "usage: "},
      {Tools + "assetgen/orbafulm-assetgen out --sheets", 2, "usage: "},
      {Scripts + "build --werror", 2, "unknown option --werror"},
  };
  for (const TCase& c : cases) {
    const TRun run = Run(c.Command);
    EXPECT_EQ(run.Status, c.Status) << c.Command;
    EXPECT_NE(run.Stderr.find(c.Says), std::string::npos) << c.Command << "\n" << run.Stderr;
    EXPECT_EQ(Left(), "") << c.Command;
  }
}

// The headless simulator: reproducible byte for byte, and strict about its input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "match/ReplayReader.h"
#include "settings/settings.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
// A run's exit status, stdout and the bytes of --out.
struct TRun {
  // The exit code of the simulator, or -1 when it could not be started or did not exit by itself,
  // so no check for 0 or 2 can pass by accident.
  int Status;
  std::string Stdout;
  std::string Out;
};

// Each test gets its own folder holding the settings, the scripts and the files of its runs. Runs
// in one test share out.bin and err.txt, so a run's results must be taken before the next one
// starts; TRun keeps copies of the first, Stderr reads the second afresh.
class Simulator : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeScratchDir("sim");
    WriteSettings();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A four-player 21 x 15 match with woods, bonuses and monsters.
  void WriteSettings() {
    // Zeroed first, because the whole struct is written out as raw bytes below and fields not set
    // here must be the same in every run.
    TGameSettings s{};
    s.ArenaWidth = 21;
    s.ArenaHeight = 15;
    for (int i = 0; i < 4; ++i) s.PlayerEnabled[i] = 1;
    const int32_t counts[12] = {6, 6, 2, 4, 2, 2, 2, 2, 2, 2, 2, 2};
    std::memcpy(s.BonusCounts, counts, sizeof counts);
    s.WoodCount = 90;
    const uint8_t keys[4][6] = {{3, 2, 0, 1, 5, 4},
                                {68, 64, 46, 49, 62, 63},
                                {54, 56, 55, 57, 66, 60},
                                {24, 21, 20, 22, 16, 26}};
    std::memcpy(s.PlayerKeys, keys, sizeof keys);
    for (int32_t& t : s.BonusTimes) t = 400;
    s.BombTime = 160;
    s.InitialBombs = 2;
    s.InitialBombLength = 2;
    s.InitialSpeed = 20;
    s.MonsterCount = 5;
    s.DefaultFps = 60;
    std::ofstream(dir_ / "fulm.ini", std::ios::binary)
        .write(reinterpret_cast<const char*>(&s), sizeof s);
  }

  // Runs the simulator with the given extra arguments.
  TRun Run(const std::string& args) {
    fs::path out = dir_ / "out.bin";
    // A run that writes nothing must not seem to have the previous run's output: with the file
    // gone, Out comes back empty.
    fs::remove(out);
    // The shell splits this line, so args may hold several options. They come last, which lets a
    // test end with an option that lacks its value; the redirect after them is not passed to the
    // program.
    std::string cmd = std::string(OF_BINARY_DIR) + "/tools/sim/orbafulm-sim --settings " +
                      (dir_ / "fulm.ini").string() + " --out " + out.string() + " " + args + " 2>" +
                      (dir_ / "err.txt").string();
    TRun run{0, "", ""};
    FILE* p = popen(cmd.c_str(), "r");
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) run.Stdout += buf;
    // pclose waits for the simulator to end, so out.bin is complete before it is read below.
    int status = p ? pclose(p) : -1;
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    run.Out = all.str();
    return run;
  }

  // A script file in the test folder.
  std::string Script(const std::string& text) {
    // Numbered names let several scripts exist at once, as the table of bad inputs needs: it
    // writes all of its scripts before the first run.
    fs::path path = dir_ / ("input" + std::to_string(scripts_++) + ".txt");
    std::ofstream(path) << text;
    return "--input " + path.string();
  }

  // The messages of the latest run only, since each run's redirect empties err.txt first.
  std::string Stderr() {
    std::ifstream in(dir_ / "err.txt");
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }

  fs::path dir_;
  int scripts_ = 0;  // scripts written so far, each to its own file
};

// The stdout line without its timing.
std::string Deterministic(const std::string& line) {
  // The dot does not match a line break, so the newline stays and expected lines must end with
  // one.
  return std::regex_replace(line, std::regex(" us_per_tick=.*"), "");
}

// Each line starts with a frame number, which may not go down from line to line, followed by key
// codes below 256 and entries such as r0=20. A line may hold the frame number alone.
const char* kWalkAndBomb =
    "# players walk off their corners and lay bombs\n"
    "0 39 68 76 102\n"
    "30 40 83 75 101 32\n"
    "31 40 83 75 101\n"
    "200 37 81 74 100 85 96 r0=20\n"
    "260\n";
}  // namespace

TEST_F(Simulator, SameSeedAndInputGiveTheSameBytes) {
  std::string input = Script(kWalkAndBomb);
  TRun a = Run("--seed 12345 --frames 900 " + input);
  TRun b = Run("--seed 12345 --frames 900 " + input);
  ASSERT_EQ(a.Status, 0) << Stderr();
  EXPECT_FALSE(a.Out.empty());
  EXPECT_EQ(a.Out, b.Out);
  EXPECT_EQ(Deterministic(a.Stdout), Deterministic(b.Stdout));
  TRun c = Run("--seed 54321 --frames 900 " + input);
  EXPECT_NE(a.Out, c.Out) << "another seed builds another arena";
}

TEST_F(Simulator, OutputIsAStreamOfFrameMessages) {
  TRun run = Run("--seed 7 --frames 400 " + Script(kWalkAndBomb));
  ASSERT_EQ(run.Status, 0) << Stderr();
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      run.Stdout, m,
      std::regex(
          R"(^frames=400 rounds=(\d+) scores=\d+,\d+,\d+,\d+ messages=(\d+) us_per_tick=[0-9.]+\n$)")))
      << run.Stdout;
  int rounds = std::stoi(m[1]), messages = std::stoi(m[2]);
  // With one round this gives 402 messages, with three 404.
  EXPECT_EQ(messages, 2 + 400 + (rounds - 1)) << "two setups, one per tick, one per later round";

  size_t at = 0;
  int count = 0, bombs = 0;
  const auto& out = run.Out;
  while (at < out.size()) {
    // Checked before the header is read: even an empty payload takes 12 bytes, 8 of header and 4
    // spare at the end.
    ASSERT_LE(at + 12, out.size());
    uint32_t kind;
    int32_t size;
    std::memcpy(&kind, out.data() + at, 4);
    std::memcpy(&size, out.data() + at + 4, 4);
    ASSERT_EQ(kind, 0u);
    // The size is signed, so this also stops a negative one before it is cast to size_t below.
    ASSERT_GE(size, 23);
    // A payload is 23 fixed bytes and then records of 6 bytes. A size of 35 means two records; the
    // byte tested in the second lies at 8 + 23 + 6 + 4 = 41 from the start of the message, and the
    // next message starts at 47.
    ASSERT_EQ((size - 23) % 6, 0);
    ASSERT_LE(at + 12 + static_cast<size_t>(size), out.size());
    for (int r = 0; r < (size - 23) / 6; ++r)
      bombs += out[at + 8 + 23 + 6 * r + 4] == 2;  // bomb-and-flame pictures
    EXPECT_EQ(std::memcmp(out.data() + at + 8 + size, "\0\0\0\0", 4), 0);
    at += 12 + static_cast<size_t>(size);
    ++count;
  }
  EXPECT_EQ(count, messages);
  EXPECT_GT(bombs, 0) << "the script lays bombs";
}

// Players who never move: without sudden death the first round never ends; with it the pillars
// end every round, and a seed gives the same bytes every time.
TEST_F(Simulator, SuddenDeathEndsTheRoundsOfIdlePlayers) {
  TRun plain = Run("--seed 3 --frames 3000");
  TRun a = Run("--seed 3 --frames 3000 --sudden-death 5:6");
  TRun b = Run("--seed 3 --frames 3000 --sudden-death 5:6");
  ASSERT_EQ(a.Status, 0) << Stderr();
  // One round gives 2 + 3000 messages, with nothing added for later rounds.
  EXPECT_EQ(Deterministic(plain.Stdout), "frames=3000 rounds=1 scores=0,0,0,0 messages=3002\n");
  // 5 s, then the corners (0,0), (20,0), (20,14) and (0,14) of 21 x 15 at the 0th, 20th, 34th
  // and 54th pillar, 0.1 s apart: the last dies before the ending countdown is out, 626 ticks
  // into each round.
  EXPECT_EQ(Deterministic(a.Stdout), "frames=3000 rounds=5 scores=0,0,0,0 messages=3006\n");
  EXPECT_EQ(a.Out, b.Out);
}

TEST_F(Simulator, BadInputIsRefusedWithNothingWritten) {
  struct Case {
    std::string args;
    std::string says;
  };
  // The numbers lie just outside what is accepted: 4294967296 is one more than 32 bits hold, and
  // the sudden death values fall on either side of the ranges for S and K. Script errors must name
  // the line at fault, not merely the file.
  const Case cases[] = {
      {"--seed 1 --frames 5 " + Script("0 39\nx 40\n"), "input line 2"},
      {"--seed 1 --frames 5 " + Script("5 39\n3 40\n"), "input line 2"},
      {"--seed 1 --frames 5 " + Script("0 256\n"), "input line 1"},
      {"--seed 1 --frames 5 " + Script("0 r4=1\n"), "input line 1"},
      {"--seed 4294967296 --frames 5", "--seed"},
      {"--seed 1 --frames -1", "--frames"},
      {"--seed 1 --frames 5 --input " + (dir_ / "missing.txt").string(), "missing.txt"},
      {"--seed 1 --frames 5 --sudden-death 0", "--sudden-death needs S[:K]"},
      {"--seed 1 --frames 5 --sudden-death 3601", "--sudden-death needs S[:K]"},
      {"--seed 1 --frames 5 --sudden-death 5:0", "--sudden-death needs S[:K]"},
      {"--seed 1 --frames 5 --sudden-death 5:601", "--sudden-death needs S[:K]"},
      {"--seed 1 --frames 5 --sudden-death 5:", "--sudden-death needs S[:K]"},
      {"--seed 1 --frames 5 --sudden-death", "--sudden-death needs a value"},
  };
  for (const Case& c : cases) {
    TRun run = Run(c.args);
    EXPECT_EQ(run.Status, 2) << c.args;
    EXPECT_TRUE(run.Out.empty()) << c.args;
    EXPECT_NE(Stderr().find(c.says), std::string::npos) << Stderr();
  }
  // Last, because every case above needs the settings file to get as far as its own error.
  fs::remove(dir_ / "fulm.ini");
  TRun run = Run("--seed 1 --frames 5");
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(Stderr().find("File not found"), std::string::npos) << Stderr();
}

// --replay-out: the replay holds every frame of the match as the --out messages carry it (the
// simulator sends every frame), and a replay that cannot be written stops the run at once.
TEST_F(Simulator, ReplayOutHoldsEveryFrameMessage) {
  const fs::path replayPath = dir_ / "match.ofreplay";
  TRun run =
      Run("--seed 7 --frames 400 --replay-out " + replayPath.string() + " " + Script(kWalkAndBomb));
  ASSERT_EQ(run.Status, 0) << Stderr();
  const TReplay replay = ReadReplayFile(replayPath.string());
  EXPECT_EQ(replay.Problem, "");
  std::smatch rounds;
  ASSERT_TRUE(std::regex_search(run.Stdout, rounds, std::regex("rounds=([0-9]+)")));
  EXPECT_EQ(std::to_string(replay.Rounds.size()), rounds[1].str()) << "a round record each";
  size_t at = 0, frame = 0;
  // Stops at the shorter of the two streams; the checks after the loop then show that both ended
  // together, so neither holds a message the other lacks.
  for (; at + 12 <= run.Out.size() && frame < replay.Frames.size(); ++frame) {
    uint32_t size;
    std::memcpy(&size, run.Out.data() + at + 4, 4);
    // The replay keeps payloads alone, so the 8 header bytes are skipped here and the 4 spare ones
    // by the step below.
    ASSERT_EQ(run.Out.substr(at + 8, size),
              std::string(reinterpret_cast<const char*>(replay.Payload(frame)),
                          replay.Frames[frame].Size))
        << "frame " << frame;
    at += 12 + size;
  }
  EXPECT_EQ(at, run.Out.size());
  EXPECT_EQ(frame, replay.Frames.size());

  // The folder is never made, so the replay file cannot be created.
  run = Run("--seed 7 --frames 5 --replay-out " + (dir_ / "no-such-folder" / "m").string());
  EXPECT_EQ(run.Status, 2);
  EXPECT_TRUE(run.Out.empty());
  EXPECT_NE(Stderr().find("cannot write"), std::string::npos) << Stderr();
}

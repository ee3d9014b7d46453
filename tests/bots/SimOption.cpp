// The simulator's --bots: the same seed and bots give the same bytes, and a bad value is an
// error that writes nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
// Exit status and output file of one run with `args`.
struct TRun {
  int Status;
  std::string Out;
};

TRun RunSim(const std::string& args, const fs::path& out) {
  fs::remove(out);
  std::string cmd = std::string(OF_BINARY_DIR) + "/tools/sim/orbafulm-sim --settings " +
                    OF_SOURCE_DIR + "/assets/fulm.ini --out " + out.string() + " " + args +
                    " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  std::ifstream in(out, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, all.str()};
}

TEST(SimulatorBots, SameSeedSameBytesAndBadValuesFail) {
  const fs::path out = fs::temp_directory_path() / ("orbafulm-bots-" + std::to_string(getpid()));
  const std::string bots = "--seed 3 --frames 2000 --bots 1:hard --bots 14:easy";
  TRun a = RunSim(bots, out), b = RunSim(bots, out);
  TRun none = RunSim("--seed 3 --frames 2000", out);
  EXPECT_EQ(a.Status, 0);
  EXPECT_FALSE(a.Out.empty());
  EXPECT_EQ(a.Out, b.Out);
  EXPECT_NE(a.Out, none.Out);
  for (const char* bad : {"--bots 16", "--bots 3:expert", "--bots", "--bots :2"}) {
    TRun r = RunSim(std::string("--seed 3 --frames 10 ") + bad, out);
    EXPECT_EQ(r.Status, 2) << bad;
    EXPECT_FALSE(fs::exists(out)) << bad;
  }
  fs::remove(out);
}
}  // namespace

// The strength tool: the matches shared out over several processes come back as the same table
// one process prints, and a bad command line is a clear error with no table.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {
// Exit status and standard output of one run with `args`.
struct TRun {
  int Status;
  std::string Out;
};

TRun RunStrength(const std::string& args) {
  std::string cmd =
      std::string(OF_BINARY_DIR) + "/tools/strength/orbafulm-strength " + args + " 2>/dev/null";
  FILE* pipe = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> chunk;
  for (size_t n; pipe && (n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
    out.append(chunk.data(), n);
  int status = pipe ? pclose(pipe) : -1;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(StrengthTool, SharesMatchesOutWithoutChangingTheTable) {
  const std::string plan = "--lineup hsex --rounds 7 --per-match 2 --minutes 2 --seed 9";
  TRun alone = RunStrength(plan), shared = RunStrength(plan + " --jobs 3");
  EXPECT_EQ(alone.Status, 0);
  EXPECT_NE(alone.Out.find("7 rounds from seed 9"), std::string::npos) << alone.Out;
  EXPECT_EQ(alone.Out, shared.Out);
}

TEST(StrengthTool, RefusesBadCommandLines) {
  for (const char* bad : {"", "--lineup hnq", "--lineup hnxq", "--lineup hnxx --rounds 0",
                          "--lineup hnxx --arena 51x5", "--lineup hnxx --bonus foo=1",
                          "--lineup hnxx --whole", "--lineup hnxx --settings /no/such/file",
                          "--lineup hnxx --sudden-death 0", "--lineup hnxx --sudden-death 60:0"}) {
    TRun r = RunStrength(bad);
    EXPECT_EQ(r.Status, 2) << bad;
    EXPECT_EQ(r.Out, "") << bad;
  }
}
}  // namespace

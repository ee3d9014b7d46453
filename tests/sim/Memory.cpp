// A long headless match stays the same size: nothing the game keeps grows with the frames played.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/settings.h"

namespace fs = std::filesystem;

namespace {
// The peak resident size in KB of a simulator run of `frames` frames, or -1 when it fails.
long PeakKilobytes(const fs::path& settings, long frames) {
  const pid_t pid = fork();
  if (pid == 0) {
    // A small quarantine under AddressSanitizer, so freed blocks do not count as growth.
    setenv("ASAN_OPTIONS", "quarantine_size_mb=1", 1);
    const std::string sim = std::string(OF_BINARY_DIR) + "/tools/sim/orbafulm-sim";
    const std::string n = std::to_string(frames);
    execl(sim.c_str(), sim.c_str(), "--settings", settings.c_str(), "--seed", "7", "--frames",
          n.c_str(), "--out", "/dev/null", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return usage.ru_maxrss;
}

// Every player alive for good with every power, its letters written in every frame, and monsters
// on the shipped arena: a round that never ends.
TEST(Memory, StaysFlatFromTenToTheFifthToTenToTheSixthFrames) {
  const fs::path settings =
      fs::temp_directory_path() / ("orbafulm-memory-" + std::to_string(getpid()) + ".ini");
  TGameSettings s = BuiltInSettings();
  for (auto& on : s.PlayerEnabled) on = 1;
  for (auto& on : s.AutoBonuses) on = 1;
  for (auto& t : s.BonusTimes) t = -1;
  std::ofstream(settings, std::ios::binary).write(reinterpret_cast<const char*>(&s), sizeof s);
  const long after5 = PeakKilobytes(settings, 100000);
  const long after6 = PeakKilobytes(settings, 1000000);
  fs::remove(settings);
  ASSERT_GT(after5, 0);
  ASSERT_GT(after6, 0);
  EXPECT_LE(after6 - after5, 2048)
      << after5 << " KB after 10^5 frames, " << after6 << " KB after 10^6";
}
}  // namespace

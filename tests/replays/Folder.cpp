// The replays folder: a fresh name per match, and the oldest files removed beyond the limits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "match/ReplayFolder.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

// Asks for replay names and prunes folders on the real file system, inside scratch directories
// that each test removes at the end. Naming depends on which files already exist, pruning on their
// write times, sizes and extension, so the tests create real files before each check.
TEST(ReplayFolder, AMatchGetsItsDateAndTimeAndANumberWhenTaken) {
  const fs::path dir = MakeScratchDir("replay-names") / "replays";
  const std::time_t when = 1766626200;  // a Thursday in December 2025, 01:30 UTC
  const std::string first = NewReplayPath(dir.string(), when);
  ASSERT_NE(first, "");
  EXPECT_TRUE(fs::is_directory(dir)) << "the folder is made";
  EXPECT_EQ(fs::path(first).extension(), ".ofreplay");
  EXPECT_EQ(fs::path(first).stem().string().size(), 19u) << first;
  // The name counts as taken only once the file exists; without this write nothing would call for
  // the _2.
  std::ofstream(first) << "x";
  const std::string second = NewReplayPath(dir.string(), when);
  EXPECT_EQ(fs::path(second).stem().string(), fs::path(first).stem().string() + "_2");
  // The paths first differ after the shared stem, where '.' sorts before '_'.
  EXPECT_LT(first, second) << "the names sort in the order the matches began";
  fs::remove_all(dir.parent_path());
}

TEST(ReplayFolder, TheOldestGoBeyondTheFileAndByteLimitsNeverTheNewest) {
  struct TCase {
    int64_t KeepFiles;
    uint64_t KeepBytes;
    std::vector<std::string> Left;  // of a.., b.., c.., d.. (oldest first, 100 bytes each)
  };
  // With 250 bytes allowed, two files of 100 fit and a third would make 300. The last row keeps d
  // although its 100 bytes exceed the limit of 1.
  const TCase cases[] = {
      {10, 1000, {"a", "b", "c", "d"}},
      {2, 1000, {"c", "d"}},
      {10, 250, {"c", "d"}},
      {1, 1, {"d"}},
  };
  for (const TCase& c : cases) {
    const fs::path dir = MakeScratchDir("replay-prune");
    const auto now = fs::file_time_type::clock::now();
    int age = 4;
    for (const char* name : {"a", "b", "c", "d"}) {
      const fs::path file = dir / (std::string(name) + ".ofreplay");
      std::ofstream(file) << std::string(100, 'r');
      // Files written in quick succession could share a time, so explicit ages of 4 down to 1
      // hours fix the order.
      fs::last_write_time(file, now - std::chrono::hours(age--));
    }
    // This file is newer than the replays but takes up none of the KeepFiles places.
    std::ofstream(dir / "notes.txt") << "kept";
    PruneReplays(dir.string(), c.KeepFiles, c.KeepBytes);
    std::vector<std::string> left;
    for (const char* name : {"a", "b", "c", "d"})
      if (fs::exists(dir / (std::string(name) + ".ofreplay"))) left.push_back(name);
    EXPECT_EQ(left, c.Left) << c.KeepFiles << " files, " << c.KeepBytes << " bytes";
    EXPECT_TRUE(fs::exists(dir / "notes.txt")) << "only replays are removed";
    fs::remove_all(dir);
  }
}

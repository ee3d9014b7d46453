// The source folders stand on floors: a file includes only folders of lower floors and its
// own folder, so no include runs back up and no two folders include each other; and the game's
// sources include nothing from the tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {
const fs::path SourceRoot = fs::path(OF_SOURCE_DIR) / "src";

// Every folder of src/, from the platform up to the programs.
const std::map<std::string, int> Floors = {
    {"platform", 0},      // our stand-in for the toolkit: interfaces, null pieces, Random
    {"platform/qt", 1},   // the Qt pieces behind those interfaces
    {"platform/sdl", 1},  // the SDL pieces behind them
    {"core", 1},          // the clock, the sound requests, the role, shared constants
    {"settings", 2},      // the settings record and its file
    {"arena", 3},         // cells, bombs, blasts
    {"monsters", 4},      // the monsters on the arena
    {"players", 5},       // the players walking it
    {"bots", 6},          // the computer players' decisions
    {"net", 7},           // the frame and the messages, the session interface
    {"net/enet", 8},      // sessions over ENet
    {"net/router", 8},    // the router asked to open the game port, the address to give
    {"shell", 9},         // game state, round phases, the frame tick, the drawing
    {"match", 10},        // one match driver: input scripts, scripted matches
    {"server", 11},       // the headless host's round loop, on the match driver
    {"server/qt", 12},    // its server file, through QSettings
    {"settings/qt", 11},  // the options dialog
    {"chat/qt", 12},      // the chat window
    {"net/qt", 12},       // the Connect dialog and the session pump
    {"shell/qt", 13},     // the main window
    {"app", 14},          // the programs' main functions
};

// The folder of a path relative to src/: its first two levels, as the floors name them.
std::string FolderOf(const fs::path& relative) {
  fs::path folder = relative.parent_path();
  auto it = folder.begin();
  if (it == folder.end()) return {};
  std::string name = it->string();
  if (++it != folder.end()) name += "/" + it->string();
  return name;
}

// The floor of a folder; -1 for one that has none yet.
int FloorOf(const std::string& folder) {
  auto it = Floors.find(folder);
  return it == Floors.end() ? -1 : it->second;
}
}  // namespace

TEST(SourceFloors, EveryIncludeRunsDownOrStaysInItsFolder) {
  const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
  int includes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(SourceRoot)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), SourceRoot);
    const std::string from = FolderOf(relative);
    ASSERT_GE(FloorOf(from), 0) << "src/" << from << " has no floor: give it one here";
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, quoted)) continue;
      ++includes;
      const fs::path included = m[1].str();
      const std::string where = relative.string() + ":" + std::to_string(number);
      ASSERT_TRUE(fs::exists(SourceRoot / included))
          << where << " includes " << included << ", which is not a path under src/";
      const std::string to = FolderOf(included);
      if (to == from) continue;
      EXPECT_LT(FloorOf(to), FloorOf(from))
          << where << ": src/" << from << " includes src/" << to << ", on its floor or above";
    }
  }
  EXPECT_GT(includes, 300);
}

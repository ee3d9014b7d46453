// The rules stay free of the toolkit: no Qt, SDL or ENet header in their files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {
// Folders that may use a toolkit: the program's start, and the toolkit side of a module.
bool MayUseToolkit(const fs::path& dir, const fs::path& src) {
  static const std::set<std::string> toolkits = {"qt", "sdl", "enet"};
  return dir.parent_path() == src ? dir.filename() == "app" : toolkits.count(dir.filename()) > 0;
}
}  // namespace

// Every folder under src is rule code, so a new module is covered as soon as it is made.
TEST(RuleCode, IncludesNoToolkitHeader) {
  const std::regex forbidden(
      R"(#\s*include\s*[<"](Q[A-Za-z]*|SDL[^>"]*|enet/[^>"]*|qt[^>"]*)[>"])");
  const fs::path src = fs::path(OF_SOURCE_DIR) / "src";
  std::set<std::string> modules;
  int files = 0;
  for (auto it = fs::recursive_directory_iterator(src); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->is_directory()) {
      if (MayUseToolkit(it->path(), src)) it.disable_recursion_pending();
      continue;
    }
    std::ifstream in(it->path());
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      EXPECT_FALSE(std::regex_search(line, forbidden))
          << it->path() << ":" << number << ": " << line;
    }
    modules.insert(fs::relative(it->path(), src).begin()->string());
    ++files;
  }
  EXPECT_GT(files, 10);
  for (const char* module :
       {"platform", "arena", "players", "monsters", "settings", "shell", "net", "bots"})
    EXPECT_TRUE(modules.count(module)) << "no rule file read in src/" << module;
}

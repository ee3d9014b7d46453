// The rules stay free of the toolkit: no Qt, SDL or ENet header in their files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

TEST(RuleCode, IncludesNoToolkitHeader) {
  const std::regex forbidden(
      R"(#\s*include\s*[<"](Q[A-Za-z]*|SDL[^>"]*|enet/[^>"]*|qt[^>"]*)[>"])");
  int files = 0;
  for (const char* module :
       {"platform", "arena", "players", "monsters", "settings", "shell", "net", "bots"}) {
    fs::path dir = fs::path(OF_SOURCE_DIR) / "src" / module;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;  // qt/ and sdl/ folders hold the toolkit side
      std::ifstream in(entry.path());
      std::string line;
      int number = 0;
      while (std::getline(in, line)) {
        ++number;
        EXPECT_FALSE(std::regex_search(line, forbidden))
            << entry.path() << ":" << number << ": " << line;
      }
      ++files;
    }
  }
  EXPECT_GT(files, 10);
}

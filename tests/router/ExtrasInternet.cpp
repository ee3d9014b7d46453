// The extras file's [Internet] group: the router asked unless it says not, and a STUN server
// only when one is named as host or host:port.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "settings/qt/ExtrasFile.h"

// Each row's text goes to a scratch file, is read into a TExtras, then written out and read again,
// so a row checks the parsing and the round trip together. The rows share one path, so the file is
// removed before each row and after the last.
TEST(ExtrasInternet, TheRouterIsAskedUnlessTheFileSaysNot) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("internet-extras-" + std::to_string(getpid()) + ".ini"))
                               .string();
  const struct {
    std::optional<std::string> Text;  // nothing: no file
    bool OpenPort;
    std::string Stun;
  } cases[] = {
      {std::nullopt, true, ""},
      {"[Internet]\nOpenPort=false\nStunServer=stun.example.org:3479\n", false,
       "stun.example.org:3479"},
      {"[Internet]\nStunServer= stun.example.org \n", true, "stun.example.org"},
      {"[Internet]\nStunServer=stun.example.org:99999\n", true, ""},
      {"[Internet]\nStunServer=a:b:c\n", true, ""},
  };
  for (const auto& c : cases) {
    std::remove(path.c_str());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before ReadExtrasFile opens it.
    if (c.Text) std::ofstream(path) << *c.Text;
    const TExtras e = ReadExtrasFile(QString::fromStdString(path));
    EXPECT_EQ(e.OpenPort, c.OpenPort) << c.Text.value_or("no file");
    EXPECT_EQ(e.StunServer, c.Stun) << c.Text.value_or("no file");
    if (!c.Text) continue;
    // A rejected server such as stun.example.org:99999 was read as empty, so here the empty name
    // must survive the trip too.
    ASSERT_TRUE(WriteExtrasFile(QString::fromStdString(path), e));
    const TExtras back = ReadExtrasFile(QString::fromStdString(path));
    EXPECT_EQ(back.OpenPort, e.OpenPort) << "written as read";
    EXPECT_EQ(back.StunServer, e.StunServer) << "written as read";
  }
  std::remove(path.c_str());
}

// The server's log keeps one line per event whatever a member calls itself or says.
#include "server/Log.h"

#include <gtest/gtest.h>

TEST(ServerLog, AMembersTextCannotStartALineOrMoveTheTerminal) {
  const struct {
    std::string Text, Logged;
  } cases[] = {
      {"Ann: gg", "Ann: gg"},
      {"Ann\n2026-12-25T00:00:00.000Z leave Bob", "Ann\\x0a2026-12-25T00:00:00.000Z leave Bob"},
      {"x\r\x1b[2Ky", "x\\x0d\\x1b[2Ky"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"tab\there\x7f", "tab\\x09here\\x7f"},
      {"C:\\x0a", "C:\\x5cx0a"},  // a backslash typed stays told apart from an escape
      {"\xc0\xff", "\xc0\xff"},   // a name in the Windows code page passes as it is
  };
  for (const auto& c : cases) EXPECT_EQ(LoggedText(c.Text), c.Logged) << c.Text;
}

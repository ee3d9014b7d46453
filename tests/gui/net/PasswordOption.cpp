// The session password on the command line: kept only as its key, and blanked in the
// program's arguments so that the process list does not show it.
#include <gtest/gtest.h>

#include "net/enet/SessionKey.h"
#include "shell/qt/CommandLine.h"

TEST(PasswordOption, OnlyTheKeyIsKeptAndTheArgumentsNoLongerShowThePassword) {
  for (std::vector<std::string> args :
       {std::vector<std::string>{"orbafulm", "--password", "swordfish"},
        std::vector<std::string>{"orbafulm", "--password=swordfish"}}) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(args.size());
    const TCommandLine line = TakeCommandLine(argc, argv.data());
    EXPECT_EQ(line.Error, "");
    EXPECT_EQ(line.SessionKey, SessionKeyOf("swordfish"));
    EXPECT_EQ(argc, 1);
    for (const std::string& a : args) EXPECT_EQ(a.find("swordfish"), std::string::npos) << a;
  }
}

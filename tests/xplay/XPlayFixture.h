#pragma once
// Copies of the game on X displays of their own, playing over the loopback provider on a
// game port of the test's own; everything they started ends with the test, also on failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/FreePort.h"
#include "support/ScratchDir.h"
#include "xplay/GameCopy.h"

class XPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string missing = MissingXTool();
    if (!missing.empty())
      GTEST_SKIP() << missing << " is not installed (scripts/setup installs it)";
    dir_ = MakeScratchDir("xplay");
    port_ = FreeLoopbackPort();
    ASSERT_NE(port_, 0);
  }
  void TearDown() override {
    for (auto& copy : copies_) copy.reset();  // the games, then their displays
    if (!dir_.empty() && !HasFailure()) std::filesystem::remove_all(dir_);
    if (HasFailure()) std::printf("xplay: the copies' logs are in %s\n", dir_.c_str());
  }

  // A new machine with its own display; the test fails at once when no display could be had.
  TGameCopy& Machine(const std::string& name) {
    copies_.push_back(std::make_unique<TGameCopy>(name, dir_));
    EXPECT_TRUE(copies_.back()->HasDisplay()) << "no X display of 80..89 came up for " << name;
    return *copies_.back();
  }

  // Two players and no monsters: slot 0 steered on the server, slot 1 (bottom left) remote,
  // the one the client plays; nobody dies of anything but bombs while a test looks.
  static void ServerAndClientSlots(TGameSettings& s, bool server) {
    for (int slot = 0; slot < 4; ++slot) {
      s.PlayerEnabled[slot] = server ? slot < 2 : slot == 1;
      s.PlayerRemote[slot] = slot == 1;
    }
    s.MonsterCount = -1;
  }

  // The server started from the command line, its own notice dismissed, in a round that runs.
  ::testing::AssertionResult ServeARound(TGameCopy& server) {
    if (!server.Start(port_, {"--server"})) return ::testing::AssertionFailure() << "no window";
    if (!server.DismissNotice()) return ::testing::AssertionFailure() << "no notice of the session";
    server.StartRound();
    if (!WaitFor([&] { return server.Replay().Frames.size() > 10; }, 5000))
      return ::testing::AssertionFailure() << "the round does not run";
    return ::testing::AssertionSuccess();
  }

  // Net Options -> Connect, filled in as a player does with the keyboard: the provider as the
  // settings give it (loopback), a new game or joining one, the session and player names; OK.
  // The dialog's window, or "" when it never came.
  static std::string ConnectThroughWizard(const TGameCopy& copy, bool create,
                                          const std::string& session, const std::string& player) {
    copy.Activate();
    copy.Choose(2, 2);
    if (!WaitFor([&] { return copy.ActiveTitle() == "Connect"; }, 5000)) return "";
    const std::string dialog = copy.ActiveWindow();
    copy.Keys(create ? "Tab" : "Tab Right");  // from the provider to the game's radio buttons
    copy.Keys("Tab ctrl+a");
    copy.Type(session);
    copy.Keys("Tab ctrl+a");
    copy.Type(player);
    copy.Keys("Return");
    return dialog;
  }

  // Makes another window the active one on `copy`'s display (a message of xmessage), as a
  // player does who switches to another program.
  std::unique_ptr<TProcess> SwitchAway(const TGameCopy& copy) {
    auto other = std::make_unique<TProcess>(
        std::vector<std::string>{"/usr/bin/env", "DISPLAY=" + copy.Display().Name(), "xmessage",
                                 "-geometry", "+900+900", "another program"},
        (dir_ / "xmessage.log").string());
    WaitFor(
        [&] {
          copy.Display().Run(
              "xdotool search --onlyvisible --name '^xmessage$' windowactivate --sync");
          return copy.ActiveTitle() == "xmessage";
        },
        5000);
    return other;
  }

  // The server's player switches to another program: the server stops, and the client keeps
  // the last frame it was sent. How many pixels of the arena (w x h cells) the client then
  // shows otherwise than the server (given time for that frame to come), and the server's
  // picture of it in `shown`.
  int DifferenceOnceStopped(const TGameCopy& server, const TGameCopy& client, int w, int h,
                            TPicture& shown) {
    server.Activate();
    const auto away = SwitchAway(server);
    EXPECT_EQ(server.ActiveTitle(), "xmessage");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the last tick ends
    shown = server.Arena(w, h);
    int different = 0;
    WaitFor([&] { return (different = shown.DifferentPixels(client.Arena(w, h))) == 0; }, 3000);
    EXPECT_EQ(server.Arena(w, h).DifferentPixels(shown), 0) << "the server stood still meanwhile";
    return different;
  }

  std::filesystem::path dir_;
  uint16_t port_ = 0;
  std::vector<std::unique_ptr<TGameCopy>> copies_;
};

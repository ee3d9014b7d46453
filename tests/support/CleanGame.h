#pragma once
// The base of the game fixtures: every global back to its start-up state around each test, on
// spy platform pieces.
#include <gtest/gtest.h>

#include "platform/Sound.h"
#include "settings/settings.h"
#include "shell/shell.h"
#include "support/Spies.h"

class CleanGame : public ::testing::Test {
 protected:
  void SetUp() override {
    nulls_.Install();
    ResetGame();
  }
  void TearDown() override { ResetGame(); }

  // The start values most rule tests build on: a long fuse, one short bomb, a middle speed.
  static void UsePlainStartValues() {
    Settings.BombTime = 160;
    Settings.InitialBombs = 1;
    Settings.InitialBombLength = 1;
    Settings.InitialSpeed = 15;
  }
  // Sound on, so that the spy sound list counts every play.
  static void CountSounds() { SoundOn = true; }
  // Times a sound has been played.
  int Plays(const char* name) const { return nulls_.Sound.Plays[SoundIndex(name)]; }

  TSpyPlatform nulls_;
};

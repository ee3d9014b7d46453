#pragma once
// A clean game on fresh null platform pieces for one fuzz input; the pieces go when it ends.
#include "platform/Platform.h"
#include "settings/settings.h"
#include "shell/shell.h"

class TFuzzGame {
 public:
  // The dialog's default settings, ready for Start.
  TFuzzGame() {
    nulls_.Install();
    ResetGame();
    Settings = BuiltInSettings();
  }
  ~TFuzzGame() {
    ResetGame();
    UseStartupPlatform();
  }
  TFuzzGame(const TFuzzGame&) = delete;
  TFuzzGame& operator=(const TFuzzGame&) = delete;

 private:
  TNullPlatform nulls_;
};

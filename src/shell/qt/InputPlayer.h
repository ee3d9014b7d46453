#pragma once
// Plays an input script in the main window, as the simulator plays it: Start and Enter, then
// before every frame tick the keys (and key bytes) that the script holds from that tick on,
// and Enter again whenever a round has ended. When the window goes, one line on stdout tells
// how many ticks ran at what rate.
#include <QElapsedTimer>
#include <QObject>
#include <cstdint>
#include <vector>

#include "match/Match.h"

class TMainForm;

class TInputPlayer : public QObject {
  Q_OBJECT

 public:
  // Starts the match when the application is active; the player belongs to the window.
  TInputPlayer(std::vector<TScriptLine> script, TMainForm& window);
  ~TInputPlayer() override;

 private:
  void Begin();
  void Tick();

  std::vector<TScriptLine> script_;
  TScriptedMatch match_{script_};  // plays script_
  TMainForm& window_;
  QElapsedTimer clock_;  // since the first tick
  bool begun_ = false;   // Start and Enter were pressed
};

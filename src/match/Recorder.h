#pragma once
// Records the matches this machine plays as a local game or as their server: it hears every
// frame the shell draws (FrameDrawn) and writes it, with the match's header and a round record
// at every round's first frame of play.
#include <functional>
#include <string>

#include "match/ReplayWriter.h"
#include "shell/shell.h"

class TReplayRecorder {
 public:
  // `pathOfMatch` names the file of a match that begins now; empty: that match is not recorded.
  explicit TReplayRecorder(std::function<std::string()> pathOfMatch);
  // Stops listening; the file ends whole.
  ~TReplayRecorder();
  TReplayRecorder(const TReplayRecorder&) = delete;
  TReplayRecorder& operator=(const TReplayRecorder&) = delete;

  // One drawn frame (what FrameDrawn hears).
  void Hear(const TDrawnFrame& frame);
  const TReplayWriter& Writer() const { return writer_; }

 private:
  void BeginMatch();

  std::function<std::string()> pathOfMatch_;
  TReplayWriter writer_;
  uint32_t rounds_ = 0;   // rounds recorded in this match
  bool inRound_ = false;  // the last frame was one of play
};

// The header of the match now set up: the settings, the arena of its first round, the slots.
TReplayHeader HeaderOfMatch();

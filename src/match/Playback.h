#pragma once
// The clock of a replay being watched: which frames come next, at which speed, paused or not,
// and the jumps to the rounds' first frames. It shows nothing itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "match/ReplayReader.h"

// The arena a frame is drawn over.
struct TFrameArena {
  int Width = 0, Height = 0;
  std::string MapPicture;
};

class TReplayPlayback {
 public:
  explicit TReplayPlayback(const TReplay& replay) : replay_(replay) {}

  // One tick of the replay's frame rate: the frames to show now, in order; none while
  // paused or after the last.
  std::vector<size_t> Tick();
  void TogglePause() { paused_ = !paused_; }
  // Pauses and gives the next frame; none after the last.
  std::vector<size_t> Step();
  // The speed one step up or down: 1/4, 1/2, 1, 2, 4 and 8 times.
  void Faster();
  void Slower();
  // The first frame of play of the next round, or of the one before the round now showing
  // (of this one in the first round); none when there is no such round.
  std::vector<size_t> NextRound();
  std::vector<size_t> PreviousRound();

  bool Paused() const { return paused_; }
  bool AtEnd() const { return next_ >= replay_.Frames.size(); }
  size_t Shown() const { return shown_; }  // frames shown since the start
  // The round a frame belongs to: 0 before the first.
  size_t RoundOf(size_t frame) const;
  // The arena of a frame: its round's, else the header's.
  TFrameArena ArenaOf(size_t frame) const;
  // "Replay: round 2 of 3  01:23  speed 2x  paused".
  std::string StatusLine() const;

 private:
  std::vector<size_t> Show(size_t from, size_t count);
  std::vector<size_t> JumpTo(size_t frame);

  const TReplay& replay_;
  size_t next_ = 0;   // the next frame to show
  size_t shown_ = 0;  // frames shown so far
  int speed_ = 2;     // index into the speeds, 1x
  int credit_ = 0;    // quarter frames owed to the next tick
  bool paused_ = false;
};

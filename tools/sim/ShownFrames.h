#pragma once
// A joining client's frames as its own clock saw them: when each arrived and when it was
// shown, for how evenly the picture moved and how long the playout buffer held the frames.
#include <cstdint>
#include <string>
#include <vector>

struct TShownFrames {
  std::vector<int64_t> Arrived;  // microseconds of each frame message of the host
  std::vector<int64_t> Shown;    // microseconds of each replayed frame, in the same order

  // "shown=N interval_ms=MEAN interval_sd_ms=SD delay_ms=MEAN delay_p99_ms=P delay_max_ms=M
  // delay_frames=F": the spread of the intervals between shown frames (the server's pauses
  // between rounds, a second or longer, left out) and each frame's wait from its arrival.
  std::string Summary() const;
};

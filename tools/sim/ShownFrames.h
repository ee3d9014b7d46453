#pragma once
// A joining client's frames as its own clock saw them: when each arrived and when it was
// shown, for how evenly the picture moved and how long the playout buffer held the frames.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

struct TShownFrames {
  std::vector<int64_t> Arrived;  // microseconds of each frame message of the host
  std::vector<int64_t> Shown;    // microseconds of each replayed frame, in the same order
  // Checksums of the frames' bytes as they arrived (sound bits cleared, as the replay clears
  // them once it has played them) and as they were shown: equal when every frame was shown
  // once, whole and in order.
  uLong ArrivedCrc = crc32(0, nullptr, 0), ShownCrc = crc32(0, nullptr, 0);

  // A frame message's payload arrived / a frame of these bytes was shown, now.
  void Arrive(const uint8_t* payload, size_t size, int64_t now);
  void Show(const uint8_t* frame, size_t size, int64_t now);

  // "shown=N interval_ms=MEAN interval_sd_ms=SD delay_ms=MEAN delay_p99_ms=P delay_max_ms=M
  // delay_frames=F arrived_crc=C shown_crc=C": the spread of the intervals between shown frames
  // (the server's pauses between rounds, a second or longer, left out) and each frame's wait from
  // its arrival.
  std::string Summary() const;
};

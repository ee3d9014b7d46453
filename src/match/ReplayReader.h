#pragma once
// Reads a replay file whole: its header, its rounds and every frame up to the last whole one.
// Any bytes at all are safe to read: what cannot be read is named in Problem.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "match/ReplayFormat.h"

// Where one frame's payload lies in TReplay::Payloads.
struct TFrameSpan {
  size_t Offset = 0;
  uint32_t Size = 0;
};

struct TReplay {
  TReplayHeader Header;
  std::vector<TReplayRound> Rounds;  // in file order; FirstFrame as found in the file
  std::vector<TFrameSpan> Frames;    // every whole frame, in order
  std::string Payloads;              // the frames' payloads, one after the other
  std::string Problem;               // what was wrong with the file; empty when it was whole
  // The payload of frame `index` (< Frames.size()).
  const uint8_t* Payload(size_t index) const {
    return reinterpret_cast<const uint8_t*>(Payloads.data()) + Frames[index].Offset;
  }
};

// The frames a replay may hold in all once inflated, against a file that inflates without end.
inline constexpr size_t MaxReplayPayloadBytes = size_t{1} << 30;

// Reads a replay from its bytes.
TReplay ReadReplay(std::string_view bytes);
// Reads a replay file; a file that cannot be read gives a Problem and no frames.
TReplay ReadReplayFile(const std::string& path);

#pragma once
// The replay file: a header of the match, then one raw deflate stream of records, each round
// opening at a full flush point with its round record, then the frame messages' payloads as
// the server drew them, every frame.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Sizes.h"

inline constexpr std::string_view ReplayMagic = "OFREPLAY";
inline constexpr uint16_t ReplayVersion = 1;  // the newest format this build writes and reads

// Record kinds of the stream; a reader skips a kind it does not know by its size.
enum : uint8_t { RecordRound = 1, RecordFrame = 2 };
// Bytes before a record's body: its kind (1) and the body's size (4, little-endian).
inline constexpr size_t RecordHeadBytes = 5;
// The largest body of a record: a frame of a full draw list.
inline constexpr uint32_t MaxRecordBytes = 23 + 6 * 4001;

// Who plays a slot of the match.
enum class TSlotKind : uint8_t { Out = 0, Person = 1, Remote = 2, Computer = 3 };

struct TReplaySlot {
  TSlotKind Kind = TSlotKind::Out;
  std::string Name;  // the settings' player name of the slot
};

// What the file says of the match before its first frame.
struct TReplayHeader {
  uint16_t Version = ReplayVersion;  // format of the file
  std::string GameVersion;           // the build that wrote it
  uint16_t FrameRate = 60;           // frames per second the match ran at
  uint16_t Cadence = 1;              // frames between the server's network sends
  uint8_t ArenaWidth = 0;            // cells, at the start of the match
  uint8_t ArenaHeight = 0;
  std::string MapPicture;          // the tile picture, a file of the game's folder
  TReplaySlot Slots[PlayerSlots];  // slots 0..3
  int64_t StartTime = 0;           // seconds since 1970 (UTC)
};

// A round record: where a round begins and what its base grid needs.
struct TReplayRound {
  uint32_t Number = 0;      // 1 for the match's first round
  uint32_t FirstFrame = 0;  // index of its first frame in the file
  uint8_t ArenaWidth = 0, ArenaHeight = 0;
  std::string MapPicture;
};

// The header's bytes: magic, version (2), the size of the rest (4), then the fields.
std::string EncodeHeader(const TReplayHeader& header);
// The body of a round record.
std::string EncodeRound(const TReplayRound& round);

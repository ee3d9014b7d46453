#include "match/ReplayReader.h"

#include <zlib.h>

#include <fstream>
#include <sstream>

#include "arena/arena.h"
#include "match/ReplayBytes.h"

namespace {
// The header's size field never claims more than this: a future one may grow, not explode.
constexpr uint32_t MaxHeaderFields = 1 << 16;

// The fields of the header; false when they end early or name no arena the game can hold.
bool ReadFields(std::string_view fields, TReplayHeader& h) {
  TByteReader in(fields);
  h.GameVersion = in.String();
  h.FrameRate = static_cast<uint16_t>(in.Number(2));
  h.Cadence = static_cast<uint16_t>(in.Number(2));
  h.ArenaWidth = static_cast<uint8_t>(in.Number(1));
  h.ArenaHeight = static_cast<uint8_t>(in.Number(1));
  h.MapPicture = in.String();
  for (TReplaySlot& slot : h.Slots) {
    const uint64_t kind = in.Number(1);
    slot.Kind = kind <= 3 ? static_cast<TSlotKind>(kind) : TSlotKind::Out;
    slot.Name = in.String();
  }
  h.StartTime = static_cast<int64_t>(in.Number(8));
  return in.Ok() && h.ArenaWidth >= 1 && h.ArenaWidth <= MaxArena && h.ArenaHeight >= 1 &&
         h.ArenaHeight <= MaxArena;
}

// The header off the front of `bytes`; its size, or 0 with the problem named.
size_t ReadHeader(std::string_view bytes, TReplay& replay) {
  if (bytes.substr(0, ReplayMagic.size()) != ReplayMagic) {
    replay.Problem = "this is not an OrbaFulm replay";
    return 0;
  }
  TByteReader in(bytes.substr(ReplayMagic.size()));
  replay.Header.Version = static_cast<uint16_t>(in.Number(2));
  const uint64_t size = in.Number(4);
  const size_t start = ReplayMagic.size() + 6;
  if (!in.Ok() || size > MaxHeaderFields || size > bytes.size() - start ||
      !ReadFields(bytes.substr(start, size), replay.Header)) {
    replay.Problem = "the replay's header is cut short or damaged";
    return 0;
  }
  if (replay.Header.Version > ReplayVersion)
    replay.Problem = "the replay was written by a newer OrbaFulm (format " +
                     std::to_string(replay.Header.Version) + "); this one plays what it can read";
  return start + size;
}

// A round record's body; false when it is not one.
bool ReadRound(std::string_view body, TReplayRound& round) {
  TByteReader in(body);
  round.Number = static_cast<uint32_t>(in.Number(4));
  round.FirstFrame = static_cast<uint32_t>(in.Number(4));
  round.ArenaWidth = static_cast<uint8_t>(in.Number(1));
  round.ArenaHeight = static_cast<uint8_t>(in.Number(1));
  round.MapPicture = in.String();
  return in.Ok() && round.ArenaWidth >= 1 && round.ArenaWidth <= MaxArena &&
         round.ArenaHeight >= 1 && round.ArenaHeight <= MaxArena;
}

// How the deflate stream of a file ended.
enum class TStreamEnd { Whole, Cut, Broken };

// The whole stream inflated, up to where it ends, stops or breaks.
TStreamEnd Inflate(std::string_view deflated, std::string& out) {
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return TStreamEnd::Broken;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
  z.avail_in = static_cast<uInt>(deflated.size());
  int status = Z_OK;
  unsigned char chunk[65536];
  while (status == Z_OK && out.size() < MaxReplayPayloadBytes) {
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    status = inflate(&z, Z_NO_FLUSH);
    out.append(reinterpret_cast<char*>(chunk), sizeof chunk - z.avail_out);
  }
  inflateEnd(&z);
  if (status == Z_STREAM_END) return TStreamEnd::Whole;
  return status == Z_OK || status == Z_BUF_ERROR ? TStreamEnd::Cut : TStreamEnd::Broken;
}

// A frame's payload is a frame head and whole draw records.
bool IsFramePayload(uint32_t size) {
  return size >= 23 && size <= MaxRecordBytes && (size - 23) % 6 == 0;
}

// The records of the inflated payloads into the replay's frames and rounds, up to the first
// that is cut off (Cut) or not sound (Broken).
TStreamEnd ReadRecords(TReplay& replay) {
  const std::string_view records = replay.Payloads;
  size_t at = 0;
  while (records.size() - at >= RecordHeadBytes) {
    TByteReader head(records.substr(at, RecordHeadBytes));
    const uint8_t kind = static_cast<uint8_t>(head.Number(1));
    const uint32_t size = static_cast<uint32_t>(head.Number(4));
    const size_t body = at + RecordHeadBytes;
    if (size > MaxRecordBytes) return TStreamEnd::Broken;
    if (size > records.size() - body) return TStreamEnd::Cut;
    if (kind == RecordFrame) {
      if (!IsFramePayload(size)) return TStreamEnd::Broken;
      replay.Frames.push_back({body, size});
    } else if (kind == RecordRound) {
      TReplayRound round;
      if (!ReadRound(records.substr(body, size), round)) return TStreamEnd::Broken;
      round.FirstFrame = static_cast<uint32_t>(replay.Frames.size());
      replay.Rounds.push_back(round);
    }
    at = body + size;
  }
  return at == records.size() ? TStreamEnd::Whole : TStreamEnd::Cut;
}

// What a player is told of a stream that did not end whole.
std::string StreamProblem(TStreamEnd end, size_t frames) {
  if (end == TStreamEnd::Cut)
    return "the replay stops early, after " + std::to_string(frames) +
           " frames (its match was cut off)";
  return "the replay is damaged after " + std::to_string(frames) + " frames";
}
}  // namespace

TReplay ReadReplay(std::string_view bytes) {
  TReplay replay;
  const size_t headerSize = ReadHeader(bytes, replay);
  if (headerSize == 0) return replay;
  const TStreamEnd inflated = Inflate(bytes.substr(headerSize), replay.Payloads);
  const TStreamEnd read = ReadRecords(replay);
  const TStreamEnd end = read == TStreamEnd::Whole ? inflated : read;
  if (end != TStreamEnd::Whole && replay.Problem.empty())
    replay.Problem = StreamProblem(end, replay.Frames.size());
  if (replay.Frames.empty() && replay.Problem.empty()) replay.Problem = "the replay holds no frame";
  return replay;
}

TReplay ReadReplayFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    TReplay replay;
    replay.Problem = "cannot read " + path;
    return replay;
  }
  std::ostringstream all;
  all << in.rdbuf();
  return ReadReplay(all.str());
}

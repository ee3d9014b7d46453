#pragma once
// Writes a replay file as the match runs: every record goes through the deflate stream and on
// to the file, so a file cut off at any point plays up to its last whole frame.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "match/ReplayFormat.h"

// Frames reach the file together, eight at a time (a crash loses at most the last 0.13 s):
// every flush starts a new deflate block, and a flush per frame made the file 30 % larger. They
// go through the compressor together too: run once per frame, it started cold every time.
inline constexpr uint32_t ReplayFramesPerFlush = 8;

class TReplayWriter {
 public:
  TReplayWriter() = default;
  TReplayWriter(const TReplayWriter&) = delete;
  TReplayWriter& operator=(const TReplayWriter&) = delete;
  ~TReplayWriter() { Close(); }

  // Creates the file (replacing one of that name) and writes the header; false when it
  // cannot be written.
  bool Open(const std::string& path, const TReplayHeader& header);
  // A round begins: a full flush point, so that a reader may start there, then its record.
  void Round(const TReplayRound& round);
  // One frame: its payload as the frame message carries it (head and draw list); it reaches
  // the file with every ReplayFramesPerFlush-th frame, a round or the close.
  void Frame(const uint8_t* payload, size_t size);
  // Ends the stream and the file; a writer never opened, or closed, does nothing.
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  uint32_t Frames() const { return frames_; }  // frames written since Open
  uint64_t Bytes() const { return bytes_; }    // bytes in the file so far

 private:
  void Queue(uint8_t kind, const void* body, size_t size);
  void DeflateQueued(int flush);
  void Deflate(int flush);

  std::FILE* file_ = nullptr;
  z_stream stream_{};
  uint32_t frames_ = 0;
  uint64_t bytes_ = 0;
  std::string queued_;  // frame records since the last flush, not yet through the stream
};

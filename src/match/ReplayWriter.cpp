#include "match/ReplayWriter.h"

#include "match/ReplayBytes.h"

namespace {
// The compression level: the stream runs beside every frame of the game, so it stays cheap.
constexpr int ReplayLevel = 6;
}  // namespace

bool TReplayWriter::Open(const std::string& path, const TReplayHeader& header) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  // Raw deflate: a reader can start inflating at any full flush point.
  if (deflateInit2(&stream_, ReplayLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    std::fclose(file_);
    file_ = nullptr;
    return false;
  }
  const std::string head = EncodeHeader(header);
  frames_ = 0;
  queued_.clear();
  bytes_ = std::fwrite(head.data(), 1, head.size(), file_);
  if (bytes_ != head.size() || std::fflush(file_) != 0) Close();
  return IsOpen();
}

void TReplayWriter::Round(const TReplayRound& round) {
  if (!IsOpen()) return;
  DeflateQueued(Z_FULL_FLUSH);
  const std::string body = EncodeRound(round);
  Queue(RecordRound, body.data(), body.size());
  DeflateQueued(Z_SYNC_FLUSH);
}

void TReplayWriter::Frame(const uint8_t* payload, size_t size) {
  if (!IsOpen()) return;
  ++frames_;
  Queue(RecordFrame, payload, size);
  if (frames_ % ReplayFramesPerFlush == 0) DeflateQueued(Z_SYNC_FLUSH);
}

void TReplayWriter::Close() {
  if (!IsOpen()) return;
  DeflateQueued(Z_FINISH);
  deflateEnd(&stream_);
  stream_ = {};
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

// A record's head and body, behind the others that wait for the stream.
void TReplayWriter::Queue(uint8_t kind, const void* body, size_t size) {
  PutNumber(queued_, kind, 1);
  PutNumber(queued_, size, 4);
  queued_.append(static_cast<const char*>(body), size);
}

// The waiting records through the stream in one run, flushed with `flush` on to the file.
void TReplayWriter::DeflateQueued(int flush) {
  stream_.next_in = reinterpret_cast<Bytef*>(queued_.data());
  stream_.avail_in = static_cast<uInt>(queued_.size());
  Deflate(flush);
  queued_.clear();
}

// Runs the stream over its input and writes what comes out; a failed write ends the file
// where it stands, which still plays up to its last whole frame.
void TReplayWriter::Deflate(int flush) {
  if (!file_) return;
  unsigned char out[16384];
  do {
    stream_.next_out = out;
    stream_.avail_out = sizeof out;
    deflate(&stream_, flush);
    const size_t have = sizeof out - stream_.avail_out;
    if (have && std::fwrite(out, 1, have, file_) != have) {
      std::fclose(file_);
      file_ = nullptr;
      deflateEnd(&stream_);
      stream_ = {};
      return;
    }
    bytes_ += have;
  } while (stream_.avail_out == 0);
  if (flush != Z_NO_FLUSH) std::fflush(file_);
}

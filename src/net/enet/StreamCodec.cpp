#include "net/enet/StreamCodec.h"

#include <new>

namespace {
// What every sync flush ends with; left off the wire and put back on arrival.
constexpr uint8_t FlushMarker[4] = {0x00, 0x00, 0xFF, 0xFF};
// Output grows in steps of this much.
constexpr size_t Chunk = 4096;
// Messages from this size on are watched for how well they pack.
constexpr size_t LargeMessage = 8192;
// While large messages pack poorly, one in this many is still deflated, to notice a change.
constexpr int ProbeEvery = 128;
}  // namespace

// Raw deflate: the connection itself frames the stream, so no zlib header is needed. The
// fastest level: a full frame packs in a tenth of the default level's time, and the stream of
// a match's frames grows by a few bytes a frame only. Taken only once there is something to
// pack: a game that never hosts keeps its host's stream empty.
void TDeflateStream::Begin() {
  if (begun_) return;
  if (deflateInit2(&z_, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::bad_alloc();
  begun_ = true;
}

TDeflateStream::~TDeflateStream() {
  if (begun_) deflateEnd(&z_);
}

// A large message that differs from all the stream has seen costs deflate most of a
// millisecond for half its size: after one such, large messages go as stored blocks.
std::vector<uint8_t> TDeflateStream::Pack(const uint8_t* data, size_t size) {
  Begin();
  const bool large = size >= LargeMessage;
  const bool store = large && poorlyPacked_ && ++sinceProbe_ % ProbeEvery != 0;
  std::vector<uint8_t> out(deflateBound(&z_, static_cast<uLong>(size)) + 64);
  size_t used = 0;
  z_.next_out = out.data();
  z_.avail_out = static_cast<uInt>(out.size());
  deflateParams(&z_, store ? Z_NO_COMPRESSION : Z_BEST_SPEED, Z_DEFAULT_STRATEGY);
  used = out.size() - z_.avail_out;
  z_.next_in = const_cast<Bytef*>(data);
  z_.avail_in = static_cast<uInt>(size);
  do {
    if (used == out.size()) out.resize(out.size() + Chunk);
    z_.next_out = out.data() + used;
    z_.avail_out = static_cast<uInt>(out.size() - used);
    deflate(&z_, Z_SYNC_FLUSH);
    used = out.size() - z_.avail_out;
  } while (z_.avail_out == 0);
  // Nothing to pack right after a flush leaves nothing, not even the marker.
  out.resize(used < sizeof FlushMarker ? 0 : used - sizeof FlushMarker);
  if (large && !store) poorlyPacked_ = out.size() * 2 > size;
  return out;
}

void TDeflateStream::Restart() {
  if (begun_) deflateReset(&z_);
  poorlyPacked_ = false;
  sinceProbe_ = 0;
}

TInflateStream::TInflateStream() {
  if (inflateInit2(&z_, -15) != Z_OK) throw std::bad_alloc();
}

TInflateStream::~TInflateStream() { inflateEnd(&z_); }

bool TInflateStream::Unpack(const uint8_t* packet, size_t size, size_t limit,
                            std::vector<uint8_t>& out) {
  out.clear();
  if (broken_) return false;
  if (size == 0) return true;  // an empty message packs to nothing at all
  std::vector<uint8_t> in(packet, packet + size);
  in.insert(in.end(), FlushMarker, FlushMarker + sizeof FlushMarker);
  z_.next_in = in.data();
  z_.avail_in = static_cast<uInt>(in.size());
  for (;;) {
    z_.next_out = chunk_;
    z_.avail_out = static_cast<uInt>(sizeof chunk_);
    int rc = inflate(&z_, Z_SYNC_FLUSH);
    out.insert(out.end(), chunk_, chunk_ + (sizeof chunk_ - z_.avail_out));
    if ((rc != Z_OK && rc != Z_BUF_ERROR) || out.size() > limit) return !(broken_ = true);
    if (z_.avail_out > 0) break;  // room to spare: all the packet had is out
  }
  return true;
}

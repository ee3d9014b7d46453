#include "net/enet/StreamCodec.h"

#include <new>

namespace {
// What every sync flush ends with; left off the wire and put back on arrival.
constexpr uint8_t FlushMarker[4] = {0x00, 0x00, 0xFF, 0xFF};
// Output grows in steps of this much.
constexpr size_t Chunk = 4096;
}  // namespace

TDeflateStream::TDeflateStream() {
  // Raw deflate: the connection itself frames the stream, so no zlib header is needed. The
  // fastest level: a full frame packs in a tenth of the default level's time, and the
  // stream of a match's frames grows by a few bytes a frame only.
  if (deflateInit2(&z_, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::bad_alloc();
}

TDeflateStream::~TDeflateStream() { deflateEnd(&z_); }

std::vector<uint8_t> TDeflateStream::Pack(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out(deflateBound(&z_, static_cast<uLong>(size)) + 16);
  z_.next_in = const_cast<Bytef*>(data);
  z_.avail_in = static_cast<uInt>(size);
  size_t used = 0;
  do {
    if (used == out.size()) out.resize(out.size() + Chunk);
    z_.next_out = out.data() + used;
    z_.avail_out = static_cast<uInt>(out.size() - used);
    deflate(&z_, Z_SYNC_FLUSH);
    used = out.size() - z_.avail_out;
  } while (z_.avail_out == 0);
  out.resize(used - sizeof FlushMarker);
  return out;
}

TInflateStream::TInflateStream() {
  if (inflateInit2(&z_, -15) != Z_OK) throw std::bad_alloc();
}

TInflateStream::~TInflateStream() { inflateEnd(&z_); }

bool TInflateStream::Unpack(const uint8_t* packet, size_t size, size_t limit,
                            std::vector<uint8_t>& out) {
  out.clear();
  if (broken_) return false;
  std::vector<uint8_t> in(packet, packet + size);
  in.insert(in.end(), FlushMarker, FlushMarker + sizeof FlushMarker);
  z_.next_in = in.data();
  z_.avail_in = static_cast<uInt>(in.size());
  for (;;) {
    size_t used = out.size();
    out.resize(used + Chunk);
    z_.next_out = out.data() + used;
    z_.avail_out = static_cast<uInt>(Chunk);
    int rc = inflate(&z_, Z_SYNC_FLUSH);
    out.resize(out.size() - z_.avail_out);
    if ((rc != Z_OK && rc != Z_BUF_ERROR) || out.size() > limit) return !(broken_ = true);
    if (z_.avail_out > 0) break;  // room to spare: all the packet had is out
  }
  return true;
}

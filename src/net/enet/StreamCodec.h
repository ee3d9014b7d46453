#pragma once
// One direction of a connection as one zlib stream: each packet is the stream's output up to
// a sync flush, so that successive messages that look alike cost only their differences.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The sending side: compresses one message into one packet.
class TDeflateStream {
 public:
  TDeflateStream() = default;
  ~TDeflateStream();
  TDeflateStream(const TDeflateStream&) = delete;
  TDeflateStream& operator=(const TDeflateStream&) = delete;
  // The packet for `size` bytes (the flush marker that every packet ends with left off).
  std::vector<uint8_t> Pack(const uint8_t* data, size_t size);
  // Forgets what the stream has seen: the next packet refers to nothing before it, so that a
  // receiver whose stream has taken other packets since (or none of these) unpacks it all the
  // same, from the end of whatever packet it took last.
  void Restart();

 private:
  void Begin();

  z_stream z_{};
  bool begun_ = false;         // deflate's quarter megabyte is taken at the first packet
  bool poorlyPacked_ = false;  // the last large message deflated packed to over half
  int sinceProbe_ = 0;         // large messages stored since the last one deflated
};

// The receiving side: restores one message from one packet of the peer's stream.
class TInflateStream {
 public:
  TInflateStream();
  ~TInflateStream();
  TInflateStream(const TInflateStream&) = delete;
  TInflateStream& operator=(const TInflateStream&) = delete;
  // The message in a packet; false when the packet breaks the stream or unpacks to more
  // than `limit` bytes (the stream is then unusable).
  bool Unpack(const uint8_t* packet, size_t size, size_t limit, std::vector<uint8_t>& out);

 private:
  z_stream z_{};
  bool broken_ = false;
  uint8_t chunk_[4096];  // inflate's output, a chunk at a time, before it joins the message
};

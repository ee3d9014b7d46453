/*
 * Reads a whole WAV file into memory and walks its RIFF chunks, taking the format fields and the
 * 16-bit samples and stepping over other chunks. Order matters: a data chunk counts only after a
 * format chunk that declared 16 bits, and success needs both.
 */
#include "WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

uint32_t U32(const std::vector<unsigned char>& d, size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | uint32_t(d[at + 3]) << 24;
}
uint16_t U16(const std::vector<unsigned char>& d, size_t at) {
  return uint16_t(d[at] | d[at + 1] << 8);
}

// The "fmt " chunk's fields.
void ReadFormat(const std::vector<unsigned char>& d, size_t at, TWavFile& out) {
  out.Format = U16(d, at);
  out.Channels = U16(d, at + 2);
  out.Rate = U32(d, at + 4);
  out.Bits = U16(d, at + 14);
}

}  // namespace

bool ReadWav(const std::string& path, TWavFile& out, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  const std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)), {});
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4)) {
    error = path + ": not a RIFF/WAVE file";
    return false;
  }
  bool format = false, data = false;
  for (size_t at = 12; at + 8 <= d.size();) {
    const uint32_t size = U32(d, at + 4);
    // Subtracting keeps a huge size from wrapping the sum; the loop condition has made sure that
    // at + 8 fits.
    if (size > d.size() - at - 8) {
      error = path + ": chunk runs past the end of the file";
      return false;
    }
    if (!std::memcmp(d.data() + at, "fmt ", 4) && size >= 16) {
      ReadFormat(d, at + 8, out);
      format = true;
    } else if (!std::memcmp(d.data() + at, "data", 4) && format && out.Bits == 16) {
      for (size_t i = 0; i + 1 < size; i += 2) out.Samples.push_back(int16_t(U16(d, at + 8 + i)));
      data = true;
    }
    // Chunks are padded to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  if (!format || !data) error = path + ": no 16-bit format and data chunks";
  return format && data;
}

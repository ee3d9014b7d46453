/*
 * Loads a whole BMP file into memory, decodes its little-endian header fields by offset and turns
 * 24-bit uncompressed pixels into 0xRRGGBB words. ReadBmp checks the length and signature first,
 * so the fixed header offsets are readable, and bounds the width and height before ReadPixels
 * multiplies them. A picture of another depth or compression still succeeds, with its header
 * fields filled and Pixels left as the caller passed it.
 */
#include "BmpFile.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

uint32_t U32(const std::vector<unsigned char>& d, size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | uint32_t(d[at + 3]) << 24;
}
uint16_t U16(const std::vector<unsigned char>& d, size_t at) {
  return uint16_t(d[at] | d[at + 1] << 8);
}

// The pixel rows of a 24-bit picture; rows are padded to four bytes, bottom-up unless the
// height is negative.
bool ReadPixels(const std::vector<unsigned char>& d, uint32_t offset, bool bottomUp, TBmpFile& out,
                std::string& error) {
  // Rounds the row's bytes up to a multiple of four: a width of 5 has 15 bytes of pixels and a
  // stride of 16.
  const size_t stride = (size_t(out.Width) * 3 + 3) / 4 * 4;
  if (offset + stride * out.Height > d.size()) {
    error = "pixel data runs past the end of the file";
    return false;
  }
  out.Pixels.resize(size_t(out.Width) * out.Height);
  for (int y = 0; y < out.Height; ++y) {
    const size_t row = offset + stride * (bottomUp ? out.Height - 1 - y : y);
    for (int x = 0; x < out.Width; ++x) {
      const size_t p = row + size_t(x) * 3;
      out.Pixels[size_t(y) * out.Width + x] = d[p + 2] << 16 | d[p + 1] << 8 | d[p];
    }
  }
  return true;
}

}  // namespace

bool ReadBmp(const std::string& path, TBmpFile& out, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  const std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)), {});
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') {
    error = path + ": not a BMP file";
    return false;
  }
  const int32_t height = int32_t(U32(d, 22));
  out.Width = int32_t(U32(d, 18));
  out.Height = std::abs(height);
  out.BitsPerPixel = U16(d, 28);
  out.Compression = U32(d, 30);
  if (out.Width <= 0 || out.Width > 8192 || out.Height == 0 || out.Height > 8192) {
    error = path + ": picture size out of range";
    return false;
  }
  if (out.BitsPerPixel != 24 || out.Compression != 0) return true;
  if (!ReadPixels(d, U32(d, 10), height > 0, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

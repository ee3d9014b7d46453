#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A 24-bit uncompressed BMP picture read without any image library.
struct TBmpFile {
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 0;
  uint32_t Compression = 0;
  std::vector<uint32_t> Pixels;  // 0xRRGGBB, row by row from the top

  uint32_t At(int x, int y) const { return Pixels[size_t(y) * Width + x]; }
};

// Reads the headers and, for 24-bit pictures, the pixels; on failure returns false with the
// reason in `error` (short file, bad signature, sizes out of range).
bool ReadBmp(const std::string& path, TBmpFile& out, std::string& error);

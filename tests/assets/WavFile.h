#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The format and samples of a PCM WAV file, read chunk by chunk.
struct TWavFile {
  uint16_t Format = 0;  // 1 = PCM
  uint16_t Channels = 0;
  uint32_t Rate = 0;
  uint16_t Bits = 0;
  std::vector<int16_t> Samples;  // 16-bit files only
};

// Reads a RIFF/WAVE file; on failure returns false with the reason in `error`.
bool ReadWav(const std::string& path, TWavFile& out, std::string& error);

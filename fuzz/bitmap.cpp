// Any bytes as a picture file loaded into a picture slot (which the first byte chooses) and cut
// into its patterns.
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/qt/QtImageList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const std::string file = "/tmp/orbafulm-fuzz-" + std::to_string(getpid()) + ".bmp";
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return 0;
  std::fwrite(data + 1, 1, size - 1, out);
  std::fclose(out);
  TQtImageList images;
  const int slot = data[0] % SlotCount;
  try {
    images.LoadPicture(slot, file);
    images.Rebuild(slot);
  } catch (const std::runtime_error&) {
  }
  return 0;
}

// Any bytes as the text typed at the number prompt.
#include <string>

#include "settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int32_t value = 0;
  ParseWholeNumber(std::string(reinterpret_cast<const char*>(data), size), value);
  return 0;
}

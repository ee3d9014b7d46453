/*
 * Seeds the shared generator with the clock's milliseconds, cut to the low 32 bits.
 */
#include "platform/Random.h"

#include <chrono>

uint32_t RandSeed = 0;

void Randomize() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  RandSeed =
      static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

#pragma once
// 32-bit arithmetic on numbers that a settings file may hold: two's-complement wrap-around, as
// the game's 32-bit integers give, where plain C++ would overflow into undefined behaviour. Any
// result that is not an overflow is the plain one.
#include <cstdint>

// a + b modulo 2^32.
inline int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

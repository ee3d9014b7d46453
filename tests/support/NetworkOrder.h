#pragma once
// Numbers appended to a datagram most significant byte first, as the router protocols write
// them.
#include <cstdint>
#include <vector>

inline void Put16(std::vector<uint8_t>& m, uint16_t v) {
  m.push_back(static_cast<uint8_t>(v >> 8));
  m.push_back(static_cast<uint8_t>(v));
}
inline void Put32(std::vector<uint8_t>& m, uint32_t v) {
  Put16(m, static_cast<uint16_t>(v >> 16));
  Put16(m, static_cast<uint16_t>(v));
}

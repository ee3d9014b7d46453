// Short strings of the settings record: a length byte and a fixed run of characters.
#include <algorithm>
#include <cstring>

#include "settings/settings.h"

// A length byte above the capacity reads as the full capacity, never past the field.
template <int N>
std::string TShortString<N>::Str() const {
  return std::string(Chars, std::min<int>(Len, N));
}

// Only the new characters are written, so the bytes after them stay as they were.
template <int N>
void TShortString<N>::Set(const std::string& text) {
  const size_t n = std::min<size_t>(text.size(), N);
  Len = static_cast<uint8_t>(n);
  std::memcpy(Chars, text.data(), n);
}

// The capacities the record uses.
template struct TShortString<15>;
template struct TShortString<20>;
template struct TShortString<200>;
template struct TShortString<250>;

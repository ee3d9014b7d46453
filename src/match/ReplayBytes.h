#pragma once
// Little-endian numbers and short strings, as the replay file holds them.
#include <cstdint>
#include <string>
#include <string_view>

// Appends the low `bytes` bytes of `value`, lowest first.
inline void PutNumber(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
// Appends a string of at most 255 bytes: its length (1), then its bytes.
inline void PutString(std::string& out, std::string_view text) {
  text = text.substr(0, 255);
  PutNumber(out, text.size(), 1);
  out += text;
}

// Reads numbers and strings off a span; reading past its end fails and leaves Ok false for good.
class TByteReader {
 public:
  explicit TByteReader(std::string_view bytes) : bytes_(bytes) {}
  uint64_t Number(int bytes) {
    if (!Has(static_cast<size_t>(bytes))) return 0;
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
      value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
    at_ += static_cast<size_t>(bytes);
    return value;
  }
  std::string String() {
    const size_t size = Number(1);
    if (!Has(size)) return {};
    std::string text(bytes_.substr(at_, size));
    at_ += size;
    return text;
  }
  bool Ok() const { return ok_; }

 private:
  bool Has(size_t n) { return ok_ = ok_ && n <= bytes_.size() - at_; }
  std::string_view bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

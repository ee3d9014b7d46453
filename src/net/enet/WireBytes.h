#pragma once
// The session layer's own byte forms: little-endian numbers and short strings (a length byte,
// then at most 255 bytes), written and read back without ever running past the end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Appends values to `out`.
class TWireWriter {
 public:
  explicit TWireWriter(std::vector<uint8_t> start = {}) : out(std::move(start)) {}
  void U8(uint8_t v) { out.push_back(v); }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  // Names longer than 255 bytes are cut.
  void Name(const std::string& s) {
    size_t n = std::min<size_t>(s.size(), 255);
    U8(static_cast<uint8_t>(n));
    out.insert(out.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
  }
  std::vector<uint8_t> out;
};

// Reads what TWireWriter wrote; a read past the end fails the reader for good.
class TWireReader {
 public:
  TWireReader(const uint8_t* data, size_t size, size_t at = 0)
      : data_(data), size_(size), at_(at) {}
  uint8_t U8() { return Has(1) ? data_[at_++] : 0; }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8()) << (8 * i);
    return v;
  }
  std::string Name() {
    size_t n = U8();
    if (!Has(n)) return {};
    std::string s(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return s;
  }
  std::vector<uint8_t> Rest() {
    std::vector<uint8_t> v(data_ + at_, data_ + size_);
    at_ = size_;
    return v;
  }
  // Every read so far was in bounds and nothing is left over.
  bool Whole() const { return ok_ && at_ == size_; }

 private:
  bool Has(size_t n) {
    ok_ = ok_ && size_ - at_ >= n;
    return ok_;
  }
  const uint8_t* data_;
  size_t size_;
  size_t at_;
  bool ok_ = true;
};

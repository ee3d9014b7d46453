#include "net/enet/Records.h"

#include <algorithm>
#include <cstring>

namespace {
// Appends little-endian values and short strings.
class TWriter {
 public:
  void U8(uint8_t v) { out.push_back(v); }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void Name(const std::string& s) {
    size_t n = std::min<size_t>(s.size(), 255);
    U8(static_cast<uint8_t>(n));
    out.insert(out.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
  }
  std::vector<uint8_t> out;
};

// Reads what TWriter wrote; every read past the end fails the reader for good.
class TReader {
 public:
  explicit TReader(const std::vector<uint8_t>& in) : in_(in) {}
  uint8_t U8() { return Has(1) ? in_[at_++] : 0; }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8()) << (8 * i);
    return v;
  }
  std::string Name() {
    size_t n = U8();
    if (!Has(n)) return {};
    std::string s(in_.begin() + static_cast<std::ptrdiff_t>(at_),
                  in_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
    at_ += n;
    return s;
  }
  std::vector<uint8_t> Rest() {
    std::vector<uint8_t> v(in_.begin() + static_cast<std::ptrdiff_t>(at_), in_.end());
    at_ = in_.size();
    return v;
  }
  bool Whole() const { return ok_ && at_ == in_.size(); }

 private:
  bool Has(size_t n) {
    ok_ = ok_ && in_.size() - at_ >= n;
    return ok_;
  }
  const std::vector<uint8_t>& in_;
  size_t at_ = 0;
  bool ok_ = true;
};
}  // namespace

std::vector<uint8_t> EncodeRecord(const TRecord& r) {
  TWriter w;
  w.U8(static_cast<uint8_t>(r.Type));
  switch (r.Type) {
    case TRecordType::Hello:
      w.Name(r.Session);
      w.Name(r.Member.Name);
      break;
    case TRecordType::Welcome:
      w.U32(r.Member.Id);
      w.U8(static_cast<uint8_t>(std::min<size_t>(r.Others.size(), 255)));
      for (size_t i = 0; i < std::min<size_t>(r.Others.size(), 255); ++i) {
        w.U32(r.Others[i].Id);
        w.Name(r.Others[i].Name);
      }
      break;
    case TRecordType::Joined:
      w.U32(r.Member.Id);
      w.Name(r.Member.Name);
      break;
    case TRecordType::Left:
      w.U32(r.Member.Id);
      break;
    case TRecordType::Data:
      w.U32(r.Member.Id);
      w.out.insert(w.out.end(), r.Bytes.begin(), r.Bytes.end());
      break;
  }
  return std::move(w.out);
}

std::optional<TRecord> DecodeRecord(const std::vector<uint8_t>& bytes) {
  TReader in(bytes);
  TRecord r;
  r.Type = static_cast<TRecordType>(in.U8());
  switch (r.Type) {
    case TRecordType::Hello:
      r.Session = in.Name();
      r.Member.Name = in.Name();
      break;
    case TRecordType::Welcome:
      r.Member.Id = in.U32();
      for (int n = in.U8(); n > 0; --n) {
        TMemberEntry m;
        m.Id = in.U32();
        m.Name = in.Name();
        r.Others.push_back(std::move(m));
      }
      break;
    case TRecordType::Joined:
      r.Member.Id = in.U32();
      r.Member.Name = in.Name();
      break;
    case TRecordType::Left:
      r.Member.Id = in.U32();
      break;
    case TRecordType::Data:
      r.Member.Id = in.U32();
      r.Bytes = in.Rest();
      break;
    default:
      return std::nullopt;
  }
  if (!in.Whole()) return std::nullopt;
  return r;
}

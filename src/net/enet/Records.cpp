/*
 * Turns a TRecord into the bytes of one packet and back. Both directions switch on the type, which
 * is the first byte, and handle the fields in the same order, so a change in one switch needs its
 * match in the other.
 */
#include "net/enet/Records.h"

#include <algorithm>

#include "net/enet/WireBytes.h"

std::vector<uint8_t> EncodeRecord(const TRecord& r) {
  TWireWriter w;
  w.U8(static_cast<uint8_t>(r.Type));
  switch (r.Type) {
    case TRecordType::Hello:
      w.Name(r.Session);
      w.Name(r.Member.Name);
      break;
    case TRecordType::Welcome:
      w.U32(r.Member.Id);
      // The count is one byte: 300 others go out as 255 and the first 255 entries. The loop keeps
      // the same bound, so count and entries agree.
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
      // No length goes before these bytes. They run to the packet's end, so they must stay the
      // last field.
      w.out.insert(w.out.end(), r.Bytes.begin(), r.Bytes.end());
      break;
    case TRecordType::Challenge:
    case TRecordType::Answer:
    case TRecordType::Proof:
      w.out.insert(w.out.end(), r.Bytes.begin(), r.Bytes.end());
      break;
  }
  return std::move(w.out);
}

std::optional<TRecord> DecodeRecord(const std::vector<uint8_t>& bytes) {
  TWireReader in(bytes.data(), bytes.size());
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
    case TRecordType::Challenge:
    case TRecordType::Answer:
    case TRecordType::Proof:
      r.Bytes = in.Rest();
      break;
    default:
      // Empty input ends here too: U8 gives 0 past the end, and no type is 0.
      return std::nullopt;
  }
  // The one check for all reads above: a Left record is 5 bytes, so 4 or 6 give nothing.
  if (!in.Whole()) return std::nullopt;
  return r;
}

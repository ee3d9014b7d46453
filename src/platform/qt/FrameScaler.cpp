#include "platform/qt/FrameScaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {
// The pixel a share `w` (0..256) of the way from a to b, in each colour channel.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t rb = (((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  const uint32_t g = (((a & 0x00FF00u) * (256 - w) + (b & 0x00FF00u) * w) >> 8) & 0x00FF00u;
  return 0xFF000000u | rb | g;
}

// Four pixels at a time in 16-bit lanes, which the compiler keeps in vector registers (SSE2 on
// every x86-64, NEON on ARM).
using TBytes = uint8_t __attribute__((vector_size(16)));
using TWords = uint16_t __attribute__((vector_size(32)));

// The alpha bytes of four pixels, wherever the byte order puts them.
TBytes OpaqueBytes() {
  const uint32_t alpha[4] = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
  TBytes bytes;
  std::memcpy(&bytes, alpha, sizeof bytes);
  return bytes;
}
const TBytes Opaque = OpaqueBytes();

// Mix of four pixel pairs, each with the weight of its four lanes in `w`: the same channel
// arithmetic as Mix, whose sums stay below 2^16.
inline void Mix4(const uint32_t* a, const uint32_t* b, TWords w, uint32_t* out) {
  TBytes pa, pb;
  std::memcpy(&pa, a, sizeof pa);
  std::memcpy(&pb, b, sizeof pb);
  const TWords sum =
      __builtin_convertvector(pa, TWords) * (256 - w) + __builtin_convertvector(pb, TWords) * w;
  const TBytes mixed = __builtin_convertvector(sum >> 8, TBytes) | Opaque;
  std::memcpy(out, &mixed, sizeof mixed);
}

inline const uint32_t* Line(const QImage& image, int y) {
  return reinterpret_cast<const uint32_t*>(image.constScanLine(y));
}
}  // namespace

bool TFrameScaler::Blends(const QSize& frame, const QSize& shown) {
  if (frame.isEmpty()) return false;
  const bool whole = shown.width() % frame.width() == 0 && shown.height() % frame.height() == 0 &&
                     shown.width() / frame.width() == shown.height() / frame.height();
  return !whole;
}

// Output pixel centres mapped back onto the frame; blended taps take the two frame pixels
// around that point, plain ones the pixel under it.
std::vector<TFrameScaler::TTap> TFrameScaler::Taps(int from, int to, bool blend) {
  std::vector<TTap> taps(static_cast<size_t>(to));
  for (int i = 0; i < to; ++i) {
    if (!blend) {
      int p = static_cast<int>(int64_t(i) * from / to);
      taps[i] = {p, p, 0};
      continue;
    }
    double u = (i + 0.5) * from / to - 0.5;
    int p = static_cast<int>(std::floor(u));
    uint32_t w = static_cast<uint32_t>(std::lround((u - p) * 256));
    if (w == 256) ++p, w = 0;
    taps[i] = {std::clamp(p, 0, from - 1), std::clamp(p + 1, 0, from - 1), w};
  }
  return taps;
}

void TFrameScaler::Prepare(const QSize& frame, const QSize& out) {
  if (frame == frame_ && out == out_) return;
  frame_ = frame;
  out_ = out;
  blend_ = Blends(frame, out);
  columns_ = Taps(frame.width(), out.width(), blend_);
  rows_ = Taps(frame.height(), out.height(), blend_);
  columnLanes_.clear();
  for (const TTap& c : columns_)
    columnLanes_.insert(columnLanes_.end(), 4, static_cast<uint16_t>(c.W));
}

// The output pixels [first, last] whose taps reach frame pixels [first, end): taps only grow.
std::pair<int, int> TFrameScaler::Span(const std::vector<TTap>& taps, int first, int end) {
  auto from =
      std::partition_point(taps.begin(), taps.end(), [&](const TTap& t) { return t.To < first; });
  auto to = std::partition_point(from, taps.end(), [&](const TTap& t) { return t.From < end; });
  return {static_cast<int>(from - taps.begin()), static_cast<int>(to - taps.begin()) - 1};
}

QRect TFrameScaler::Covering(const QSize& frame, const QSize& out, const QRect& changed) {
  Prepare(frame, out);
  auto [left, right] = Span(columns_, changed.left(), changed.right() + 1);
  auto [top, bottom] = Span(rows_, changed.top(), changed.bottom() + 1);
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// One frame row blended across, for the output columns left..right.
void TFrameScaler::Blend(const uint32_t* source, int left, int right,
                         std::vector<uint32_t>& line) const {
  line.resize(static_cast<size_t>(right - left + 1));
  int x = left;
  for (; x + 3 <= right; x += 4) {
    uint32_t a[4], b[4];
    for (int k = 0; k < 4; ++k) {
      a[k] = source[columns_[x + k].From];
      b[k] = source[columns_[x + k].To];
    }
    TWords w;
    std::memcpy(&w, &columnLanes_[4 * static_cast<size_t>(x)], sizeof w);
    Mix4(a, b, w, &line[x - left]);
  }
  for (; x <= right; ++x) {
    const TTap& c = columns_[x];
    line[x - left] = Mix(source[c.From], source[c.To], c.W);
  }
}

// Blending goes across each frame row once, then down between the two rows each output row
// takes from.
void TFrameScaler::Scale(const QImage& frame, const QSize& size, const QRect& area, QImage& to) {
  if (frame.isNull() || size.isEmpty()) return;
  Prepare(frame.size(), size);
  const QRect a = area & QRect(QPoint(), size) & to.rect().translated(area.topLeft());
  if (a.isEmpty()) return;
  uchar* bits = to.bits();
  const qsizetype stride = to.bytesPerLine();
  int upperRow = -1, lowerRow = -1;
  for (int y = a.top(); y <= a.bottom(); ++y) {
    const TTap& row = rows_[y];
    // The pixels of this row from the area's left edge on.
    auto* line =
        reinterpret_cast<uint32_t*>(bits + (y - area.top()) * stride) + a.left() - area.left();
    if (!blend_) {
      const uint32_t* source = Line(frame, row.From);
      for (int x = a.left(); x <= a.right(); ++x) line[x - a.left()] = source[columns_[x].From];
      continue;
    }
    if (row.From == lowerRow) std::swap(upper_, lower_), upperRow = lowerRow, lowerRow = -1;
    if (row.From != upperRow) Blend(Line(frame, row.From), a.left(), a.right(), upper_);
    upperRow = row.From;
    if (row.To != upperRow && row.To != lowerRow)
      Blend(Line(frame, row.To), a.left(), a.right(), lower_);
    lowerRow = row.To == upperRow ? -1 : row.To;
    const std::vector<uint32_t>& below = lowerRow == -1 ? upper_ : lower_;
    const int width = a.width();
    int x = 0;
    for (const TWords w = TWords{} + static_cast<uint16_t>(row.W); x + 4 <= width; x += 4)
      Mix4(&upper_[x], &below[x], w, &line[x]);
    for (; x < width; ++x) line[x] = Mix(upper_[x], below[x], row.W);
  }
}

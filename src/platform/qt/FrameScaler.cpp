#include "platform/qt/FrameScaler.h"

#include <algorithm>
#include <cmath>

namespace {
// The pixel a share `w` (0..256) of the way from a to b, in each colour channel.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t rb = (((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  const uint32_t g = (((a & 0x00FF00u) * (256 - w) + (b & 0x00FF00u) * w) >> 8) & 0x00FF00u;
  return 0xFF000000u | rb | g;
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
  const bool blend = Blends(frame, out);
  columns_ = Taps(frame.width(), out.width(), blend);
  rows_ = Taps(frame.height(), out.height(), blend);
}

void TFrameScaler::Scale(const QImage& frame, QImage& out, const QRect& area) {
  if (frame.isNull() || out.isNull()) return;
  Prepare(frame.size(), out.size());
  const QRect a = area & out.rect();
  for (int y = a.top(); y <= a.bottom(); ++y) {
    const TTap& row = rows_[y];
    const auto* upper = reinterpret_cast<const uint32_t*>(frame.constScanLine(row.From));
    const auto* lower = reinterpret_cast<const uint32_t*>(frame.constScanLine(row.To));
    auto* line = reinterpret_cast<uint32_t*>(out.scanLine(y));
    for (int x = a.left(); x <= a.right(); ++x) {
      const TTap& c = columns_[x];
      line[x] =
          Mix(Mix(upper[c.From], upper[c.To], c.W), Mix(lower[c.From], lower[c.To], c.W), row.W);
    }
  }
}

#pragma once
// Scales a frame into a larger or smaller picture, one area at a time: every output pixel is
// worked out from the frame alone, so scaling only the changed areas gives exactly the
// picture that scaling the whole frame gives. Whole multiples repeat pixels (crisp); other
// sizes blend the four nearest frame pixels.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

class TFrameScaler {
 public:
  // Scales `frame` (RGB32) to a picture of `size` and writes the pixels of its `area` into
  // `to` (RGB32) from its top-left corner on; what does not fit in `to` is left out.
  void Scale(const QImage& frame, const QSize& size, const QRect& area, QImage& to);
  // The output pixels (of a frame of size `frame` scaled to `out`) that take anything from
  // the `changed` frame pixels.
  QRect Covering(const QSize& frame, const QSize& out, const QRect& changed);
  // Whether a frame of `frame` pixels shown at `shown` pixels is blended (no whole multiple).
  static bool Blends(const QSize& frame, const QSize& shown);

 private:
  // Where one output column (or row) takes its pixels from: two neighbours and a weight.
  struct TTap {
    int From;    // first frame pixel
    int To;      // second frame pixel, From or the next one
    uint32_t W;  // weight of the second, 0..256
  };
  static std::vector<TTap> Taps(int from, int to, bool blend);
  static std::pair<int, int> Span(const std::vector<TTap>& taps, int first, int end);
  void Prepare(const QSize& frame, const QSize& out);
  void Blend(const uint32_t* source, int left, int right, std::vector<uint32_t>& line) const;

  QSize frame_, out_;
  bool blend_ = false;
  std::vector<TTap> columns_, rows_;
  std::vector<uint16_t> columnLanes_;    // each column's weight four times, one per channel
  std::vector<uint32_t> upper_, lower_;  // blended frame rows of the area being scaled
};

#include "Sheet.h"

#include <stdexcept>

namespace {
// Drawn pixels below this coverage are background; the rest are part of the sprite.
constexpr int kAlphaThreshold = 110;
// Where a sprite pixel lands on its key colour, it is nudged to this near-black.
const QRgb kNearBlack = qRgb(16, 16, 16);
}  // namespace

TSheet::TSheet(int patternWidth, int patternHeight, int columns, int count)
    : w_(patternWidth), h_(patternHeight), columns_(columns), count_(count) {
  const int rows = (count + columns - 1) / columns;
  canvas_ = QImage(w_ * columns, h_ * rows, QImage::Format_ARGB32_Premultiplied);
  canvas_.fill(Qt::transparent);
}

// Each pattern gets its own clipped painter so nothing bleeds into a neighbour.
void TSheet::Draw(int n, const TPaint& paint) {
  QPainter p(&canvas_);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate((n % columns_) * w_, (n / columns_) * h_);
  p.setClipRect(0, 0, w_, h_);
  paint(p);
}

// Post-processed patterns (tinted, dissolved) are drawn apart and copied in.
void TSheet::Put(int n, const QImage& pattern) {
  QPainter p(&canvas_);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage((n % columns_) * w_, (n / columns_) * h_, pattern);
}

// The alpha threshold gives crisp sprite edges over the key colour; partly covered edge
// pixels are laid over the outline colour, so edges read as a dark rim.
QImage TSheet::Keyed(QRgb key) const {
  QImage out(canvas_.size(), QImage::Format_RGB32);
  for (int y = 0; y < canvas_.height(); ++y) {
    const QRgb* src = reinterpret_cast<const QRgb*>(canvas_.constScanLine(y));
    QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < canvas_.width(); ++x) {
      const int a = qAlpha(src[x]);
      if (a < kAlphaThreshold) {
        dst[x] = key | 0xFF000000u;
        continue;
      }
      const int rest = 255 - a;
      QRgb c = qRgb(qRed(src[x]) + 16 * rest / 255, qGreen(src[x]) + 16 * rest / 255,
                    qBlue(src[x]) + 16 * rest / 255);
      if ((c & 0xFFFFFFu) == (key & 0xFFFFFFu)) c = kNearBlack;
      dst[x] = c;
    }
  }
  return out;
}

// Tile sets cover every pixel, so flattening onto black changes nothing visible.
QImage TSheet::Opaque() const {
  QImage out(canvas_.size(), QImage::Format_RGB32);
  out.fill(Qt::black);
  QPainter p(&out);
  p.drawImage(0, 0, canvas_);
  return out;
}

QImage RenderPattern(int width, int height, const TPaint& paint) {
  QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  paint(p);
  return img;
}

// RGB888 makes Qt's writer emit 24 bits per pixel.
void SaveBmp(const QImage& picture, const QString& path) {
  if (!picture.convertToFormat(QImage::Format_RGB888).save(path, "BMP"))
    throw std::runtime_error("cannot write " + path.toStdString());
}

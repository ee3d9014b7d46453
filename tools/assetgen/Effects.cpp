/*
 * Derives changed copies of a finished picture: tinted, iced over, frosted with glints, or partly
 * dissolved. Each function converts to premultiplied pixels and edits that copy row by row,
 * leaving the input as it was; Frosted builds on Iced and then paints over the result.
 */
#include "Effects.h"

#include <QPainter>

#include "Paint.h"

// Premultiplied pixels: the target colour is scaled by the pixel's own coverage.
QImage Tinted(const QImage& img, const QColor& colour, double amount) {
  QImage out = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < out.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const int a = qAlpha(row[x]);
      if (a == 0) continue;
      // With alpha 128 and a target of 255 the goal is 128, so for an amount from 0 to 1 no
      // channel exceeds its alpha, as the format requires.
      auto mix = [&](int v, int t) { return int(v + (t * a / 255 - v) * amount); };
      row[x] = qRgba(mix(qRed(row[x]), colour.red()), mix(qGreen(row[x]), colour.green()),
                     mix(qBlue(row[x]), colour.blue()), a);
    }
  }
  return out;
}

// Each pixel's brightness mapped onto a ramp from deep blue to frost white, so the
// figure's shading and outline stay readable under the ice.
QImage Iced(const QImage& img) {
  QImage out = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QColor dark(14, 28, 76), mid(70, 150, 232), light(236, 250, 255);
  for (int y = 0; y < out.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const int a = qAlpha(row[x]);
      if (a == 0) continue;
      // Dividing by alpha undoes the premultiplication and gives 0 to 1; the test for alpha 0
      // above keeps this from dividing by zero.
      const double lum = (0.3 * qRed(row[x]) + 0.59 * qGreen(row[x]) + 0.11 * qBlue(row[x])) / a;
      // Near-black pixels stay as they are, which preserves the outline.
      if (lum < 0.12) continue;
      const QColor ice = lum < 0.5 ? Mix(dark, mid, lum * 2) : Mix(mid, light, lum * 2 - 1);
      auto keep = [&](int v, int t) { return int(t * a / 255 * 0.72 + v * 0.28); };
      row[x] = qRgba(keep(qRed(row[x]), ice.red()), keep(qGreen(row[x]), ice.green()),
                     keep(qBlue(row[x]), ice.blue()), a);
    }
  }
  return out;
}

// The tint keeps the figure's shading readable; the glints sit on its own pixels only.
QImage Frosted(const QImage& img) {
  QImage out = Iced(img);
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  p.setPen(QPen(QColor(255, 255, 255, 210), 1.1));
  // Lets the coordinates below assume a 32-unit cell whatever the picture's size.
  const double s = img.width() / 32.0;
  p.scale(s, s);
  for (int i = 0; i < 5; ++i) {
    const double x = 6 + Hash01(i, 1, 77) * 20, y = 4 + Hash01(i, 2, 77) * 20;
    p.drawLine(QPointF(x, y), QPointF(x + 3, y - 3));
  }
  // Back to normal painting, so the two sparkles may reach beyond the figure.
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.setPen(QPen(QColor(225, 248, 255), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(Sparkle(QPointF(25, 6), 3.4, 0.8));
  p.drawPath(Sparkle(QPointF(6.5, 14), 2.4, 0.6));
  return out;
}

QImage Dissolved(const QImage& img, double fraction, int seed) {
  QImage out = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < out.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    // Halving the coordinates clears blocks of 2 x 2 pixels together. With one seed, a larger
    // fraction clears the same blocks and more.
    for (int x = 0; x < out.width(); ++x)
      if (Hash01(x / 2, y / 2, seed) < fraction) row[x] = 0;
  }
  return out;
}

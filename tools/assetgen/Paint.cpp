/*
 * Shared drawing helpers for colours, shaded fills, outlines, stars and repeatable noise. Shading
 * rests on Tone, which works through Mix; LitBrush builds its gradient from it, and Ball and Blob
 * fill with that brush. Ball, Blob and Gloss leave their pen and brush set on the painter, so
 * later drawing must choose its own.
 */
#include "Paint.h"

#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdint>

const QColor kInk(20, 16, 24);

QColor Mix(const QColor& a, const QColor& b, double t) {
  const double u = std::clamp(t, 0.0, 1.0);
  return QColor::fromRgbF(
      a.redF() + (b.redF() - a.redF()) * u, a.greenF() + (b.greenF() - a.greenF()) * u,
      a.blueF() + (b.blueF() - a.blueF()) * u, a.alphaF() + (b.alphaF() - a.alphaF()) * u);
}

QColor Tone(const QColor& c, double f) {
  // The white or black target takes c's own alpha, so transparency is unchanged; f = -0.45 goes
  // 45% of the way to black.
  return f >= 0 ? Mix(c, QColor(255, 255, 255, c.alpha()), f)
                : Mix(c, QColor(0, 0, 0, c.alpha()), -f);
}

QColor Alpha(const QColor& c, double a) {
  QColor out = c;
  out.setAlphaF(std::clamp(a, 0.0, 1.0));
  return out;
}

// An integer mixing hash: the same picture on every machine, unlike library distributions.
double Hash01(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits divided by 2^24 give a value from 0 up to, but not including, 1.
  return (h & 0xFFFFFF) / double(0x1000000);
}

QPen InkPen(double width) {
  QPen pen(kInk, width);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

// The light comes from the top-left: the focal point sits there, the far rim is darkest.
QBrush LitBrush(const QRectF& r, const QColor& base) {
  const QPointF focus(r.left() + r.width() * 0.32, r.top() + r.height() * 0.28);
  QRadialGradient g(r.center(), std::max(r.width(), r.height()) * 0.62, focus);
  g.setColorAt(0.0, Tone(base, 0.45));
  g.setColorAt(0.45, base);
  g.setColorAt(1.0, Tone(base, -0.45));
  return QBrush(g);
}

void Ball(QPainter& p, const QRectF& r, const QColor& base, double ink) {
  p.setBrush(LitBrush(r, base));
  p.setPen(ink > 0 ? InkPen(ink) : Qt::NoPen);
  p.drawEllipse(r);
}

void Blob(QPainter& p, const QPainterPath& path, const QColor& base, double ink) {
  p.setBrush(LitBrush(path.boundingRect(), base));
  p.setPen(ink > 0 ? InkPen(ink) : Qt::NoPen);
  p.drawPath(path);
}

void Gloss(QPainter& p, const QRectF& r, double alpha) {
  const QRectF spot(r.left() + r.width() * 0.2, r.top() + r.height() * 0.14, r.width() * 0.28,
                    r.height() * 0.2);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, int(255 * alpha)));
  p.drawEllipse(spot);
}

QPainterPath Sparkle(QPointF c, double outer, double inner) { return Star(c, 4, outer, inner); }

QPainterPath Star(QPointF c, int points, double outer, double inner, double turn) {
  QPainterPath path;
  for (int i = 0; i < points * 2; ++i) {
    // With turn 0 the first outer point is straight up; outer and inner points then alternate, 36
    // degrees apart for a five-pointed star.
    const double a = turn - M_PI / 2 + i * M_PI / points;
    const double r = i % 2 ? inner : outer;
    const QPointF q(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    if (i == 0)
      path.moveTo(q);
    else
      path.lineTo(q);
  }
  path.closeSubpath();
  return path;
}

// Bilinear noise over a lattice that wraps at 32 pixels, so tiles join without seams.
double TileNoise(double x, double y, int cellSize, int seed) {
  // cellSize must divide 32 or the lattice will not repeat at the tile edge. With 8 the period is
  // 4, so x = 31 blends column 3 with column 4, which wraps to 0.
  const int period = 32 / cellSize;
  const double gx = x / cellSize, gy = y / cellSize;
  const int x0 = int(std::floor(gx)), y0 = int(std::floor(gy));
  const double fx = gx - x0, fy = gy - y0;
  auto at = [&](int i, int j) {
    // Adding the period before the second modulo brings negative indices into range: -1 becomes 3
    // when the period is 4.
    return Hash01(((i % period) + period) % period, ((j % period) + period) % period, seed);
  };
  // These weights level off at the lattice lines, which avoids visible creases there.
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

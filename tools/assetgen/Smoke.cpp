#include "Smoke.h"

#include <cmath>

#include "Paint.h"

// Five puffs in a ring around a central one, each lit from the top-left.
void DrawSmoke(QPainter& p, QPointF c, double r, int seed, double darker) {
  const QColor grey = Tone(QColor(176, 172, 180), -darker);
  for (int k = 0; k < 6; ++k) {
    const double a = k * 1.2 + Hash01(k, 0, seed) * 0.8;
    const double d = k == 5 ? 0 : r * 0.45;
    const double pr = r * (0.6 + 0.2 * Hash01(k, 1, seed));
    const QPointF q(c.x() + d * std::cos(a), c.y() + d * std::sin(a) * 0.8);
    Ball(p, QRectF(q.x() - pr, q.y() - pr, 2 * pr, 2 * pr), grey, 0.8);
  }
}

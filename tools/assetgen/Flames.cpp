#include "Flames.h"

#include <QPainterPath>
#include <cmath>
#include <vector>

#include "Paint.h"

namespace {

// Half-width of the outer flame at each stage, and the colours from rim to core.
const double kHalfWidth[4] = {7.5, 10.5, 9, 5.5};
const QColor kRim[4] = {QColor(150, 24, 10), QColor(160, 26, 10), QColor(140, 24, 12),
                        QColor(110, 24, 16)};
const QColor kLayer[4][3] = {{QColor(236, 70, 20), QColor(255, 170, 40), QColor(255, 246, 190)},
                             {QColor(240, 64, 18), QColor(255, 160, 30), QColor(255, 250, 210)},
                             {QColor(226, 60, 20), QColor(255, 140, 30), QColor(255, 226, 130)},
                             {QColor(190, 50, 24), QColor(236, 110, 34), QColor(255, 190, 90)}};
const double kLayerScale[3] = {1.0, 0.66, 0.34};

// Width along the arm: a ripple of period 16 pixels, so every cell edge sees the same width.
double Ripple(double t, int stage, int layer) {
  return 1 + 0.1 * std::sin(2 * M_PI * t / 16 + stage * 1.7 + layer * 2.1);
}

// Rounds the arm off towards its tip; s is the distance from the joining edge.
double Taper(double s, bool end) {
  if (!end || s < 13) return 1;
  const double u = (s - 13) / 14;
  return u >= 1 ? 0 : std::sqrt(1 - u * u);
}

// One side of the arm (side +1 or -1) as points, from the joining edge to the tip or edge.
std::vector<QPointF> Side(bool horizontal, bool fromLow, bool end, double w, int stage, int layer,
                          int side) {
  std::vector<QPointF> pts;
  const double length = end ? 27 : 32;
  for (double s = 0; s <= length + 1e-9; s += 0.5) {
    const double t = fromLow ? s : 32 - s;
    const double half = w * Ripple(t, stage, layer) * Taper(s, end) * side;
    pts.push_back(horizontal ? QPointF(t, 16 + half) : QPointF(16 + half, t));
  }
  return pts;
}

// The closed outline of an arm piece and its open rim (the sides and the tip only).
struct TArmShape {
  QPainterPath Fill, Rim;
};

TArmShape Arm(bool horizontal, bool fromLow, bool end, double w, int stage, int layer) {
  const std::vector<QPointF> a = Side(horizontal, fromLow, end, w, stage, layer, -1);
  const std::vector<QPointF> b = Side(horizontal, fromLow, end, w, stage, layer, 1);
  TArmShape shape;
  shape.Fill.moveTo(a.front());
  for (const QPointF& q : a) shape.Fill.lineTo(q);
  for (auto it = b.rbegin(); it != b.rend(); ++it) shape.Fill.lineTo(*it);
  shape.Fill.closeSubpath();
  if (end) {
    shape.Rim.moveTo(a.front());
    for (const QPointF& q : a) shape.Rim.lineTo(q);
    for (auto it = b.rbegin(); it != b.rend(); ++it) shape.Rim.lineTo(*it);
    return shape;
  }
  for (const auto* side : {&a, &b}) {
    shape.Rim.moveTo(side->front());
    for (const QPointF& q : *side) shape.Rim.lineTo(q);
  }
  return shape;
}

// The shape of a piece for one layer: arms for ends and middles, a cross for the centre.
TArmShape PieceShape(TFlamePiece piece, int stage, int layer) {
  const double w = kHalfWidth[stage] * kLayerScale[layer];
  switch (piece) {
    case FlameLeftEnd:
      return Arm(true, false, true, w, stage, layer);
    case FlameRightEnd:
      return Arm(true, true, true, w, stage, layer);
    case FlameHorizontal:
      return Arm(true, true, false, w, stage, layer);
    case FlameUpEnd:
      return Arm(false, false, true, w, stage, layer);
    case FlameDownEnd:
      return Arm(false, true, true, w, stage, layer);
    case FlameVertical:
      return Arm(false, true, false, w, stage, layer);
    case FlameCentre:
      break;
  }
  const TArmShape h = Arm(true, true, false, w, stage, layer);
  const TArmShape v = Arm(false, true, false, w, stage, layer);
  QPainterPath ball;
  ball.addEllipse(QPointF(16, 16), w * 1.3, w * 1.3);
  TArmShape c;
  c.Fill = h.Fill.united(v.Fill).united(ball);
  c.Rim = c.Fill;
  return c;
}

// The centre's rim is stroked only inside the cell; clipping away a sliver at each edge
// keeps the joints free of a line across the flame.
void StrokeCentreRim(QPainter& p, const QPainterPath& rim) {
  p.save();
  p.setClipRect(QRectF(0.9, 0.9, 30.2, 30.2));
  p.drawPath(rim);
  p.restore();
}

}  // namespace

void DrawFlame(QPainter& p, TFlamePiece piece, int stage) {
  for (int layer = 0; layer < 3; ++layer) {
    const TArmShape shape = PieceShape(piece, stage, layer);
    p.setPen(Qt::NoPen);
    p.setBrush(kLayer[stage][layer]);
    p.drawPath(shape.Fill);
    if (layer != 0) continue;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kRim[stage], 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (piece == FlameCentre)
      StrokeCentreRim(p, shape.Rim);
    else
      p.drawPath(shape.Rim);
  }
}

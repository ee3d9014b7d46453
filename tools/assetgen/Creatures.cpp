/*
 * Draws eight kinds of creature, each in four walking pictures, from a single base colour.
 * DrawCreature passes the frame on to the kind's own painter, which turns it into small shifts of
 * body, limbs and gaze; several painters share Bounce for the body's rise and fall. Parts are
 * painted from back to front, so the order of the calls decides what hides what. Feet or base
 * mostly stay near the bottom of the cell while the body above them moves.
 */
#include "Creatures.h"

#include <QPainterPath>
#include <cmath>

#include "Paint.h"

namespace {

// A bounce of the walk cycle: 0, up, 0, down.
double Bounce(int frame) { return frame == 1 ? -1.5 : frame == 3 ? 1 : 0; }

// Round white eyes with dark pupils looking along dx.
void Eyes(QPainter& p, QPointF left, QPointF right, double r, double dx) {
  for (QPointF c : {left, right}) {
    Ball(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::white, 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(c.x() + dx, c.y() + 0.3), r * 0.5, r * 0.6);
  }
}

// Angry slanted red eyes for the fiercer kinds.
void GlowEyes(QPainter& p, QPointF left, QPointF right, const QColor& c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  for (int s = 0; s < 2; ++s) {
    const QPointF q = s ? right : left;
    QPainterPath e;
    // The left eye's upper edge falls to the right and the right eye's to the left, so both slope
    // down towards the nose and give a frown.
    e.moveTo(q + QPointF(-2, s ? 0.8 : -0.8));
    e.lineTo(q + QPointF(2, s ? -0.8 : 0.8));
    e.lineTo(q + QPointF(0, 2));
    e.closeSubpath();
    p.drawPath(e);
  }
}

void DrawSlime(QPainter& p, const QColor& c, int f) {
  static const double squash[4] = {1.0, 0.88, 1.0, 1.1};
  // Width changes against height by the inverse square root, so a flattened slime spreads: frame 1
  // is about 15.8 high and 25.6 wide in these measures, frame 3 19.8 and 22.9. The base stays at y
  // = 29, and eyes and mouth are placed by h to follow the squash.
  const double h = 18 * squash[f], w = 24 / std::sqrt(squash[f]);
  QPainterPath b;
  b.moveTo(16 - w / 2, 29);
  b.cubicTo(16 - w / 2, 29 - h * 0.9, 16 - w * 0.25, 29 - h * 1.15, 16, 29 - h * 1.15);
  b.cubicTo(16 + w * 0.25, 29 - h * 1.15, 16 + w / 2, 29 - h * 0.9, 16 + w / 2, 29);
  b.closeSubpath();
  Blob(p, b, c);
  Gloss(p, b.boundingRect(), 0.7);
  Eyes(p, QPointF(12, 29 - h * 0.6), QPointF(20, 29 - h * 0.6), 2.6, f % 2 ? 0.6 : -0.6);
  p.setPen(QPen(Tone(c, -0.6), 1));
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right; 200 to 340
  // degrees is the lower part of the ellipse, a smile.
  p.drawArc(QRectF(13, 29 - h * 0.45, 6, 3), 200 * 16, 140 * 16);
}

void DrawSpook(QPainter& p, const QColor& c, int f) {
  // The 3 included here is taken off again in the outline's terms ending in - 3, so the sides end
  // at y = 26 when the bounce is 0.
  const double y = 3 + Bounce(f);
  QPainterPath g;
  g.moveTo(6, 26 + y - 3);
  g.lineTo(6, 14 + y - 3);
  g.cubicTo(6, 1 + y, 26, 1 + y, 26, 14 + y - 3);
  g.lineTo(26, 26 + y - 3);
  // The hem goes from right to left in four steps of 5. Its control points lie alternately 3 below
  // and 1 above the line, and adding the frame swaps them, so the hem ripples.
  for (int k = 0; k < 4; ++k)
    g.quadTo(24.5 - k * 5, 26 + y - 3 + ((k + f) % 2 ? 3 : -1), 21 - k * 5, 26 + y - 3);
  g.closeSubpath();
  Blob(p, g, c);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(QRectF(10.5, 9 + y, 4, 5.5));
  p.drawEllipse(QRectF(17.5, 9 + y, 4, 5.5));
  p.drawEllipse(QRectF(14, 16 + y, 4, 3 + (f % 2)));
}

void DrawBat(QPainter& p, const QColor& c, int f) {
  // Offset of the wing tips for each frame; negative is up, so the wings beat from raised through
  // level to lowered and back.
  static const double lift[4] = {-6, 0, 5, 0};
  const double y = 15 + Bounce(f);
  for (int s = -1; s <= 1; s += 2) {
    QPainterPath w;
    w.moveTo(16 + s * 4, y - 2);
    // The tip takes the full lift, the points behind it half and less, and the root none, so the
    // wing bends instead of sliding up and down.
    w.quadTo(16 + s * 10, y - 6 + lift[f], 16 + s * 15, y - 4 + lift[f]);
    w.quadTo(16 + s * 13, y + 1 + lift[f] * 0.5, 16 + s * 11, y + 3 + lift[f] * 0.3);
    w.quadTo(16 + s * 9, y + 2, 16 + s * 7.5, y + 5);
    w.quadTo(16 + s * 6, y + 3, 16 + s * 4, y + 4);
    w.closeSubpath();
    Blob(p, w, Tone(c, -0.15), 1.0);
  }
  QPainterPath ears;
  ears.moveTo(11.5, y - 4);
  ears.lineTo(12, y - 10);
  ears.lineTo(15, y - 6);
  ears.moveTo(20.5, y - 4);
  ears.lineTo(20, y - 10);
  ears.lineTo(17, y - 6);
  Blob(p, ears, c, 1.0);
  // Painted after wings and ears to cover their inner ends.
  Ball(p, QRectF(10, y - 7, 12, 13), c);
  GlowEyes(p, QPointF(13.5, y - 2), QPointF(18.5, y - 2), QColor(255, 60, 40));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF({QPointF(14, y + 2.5), QPointF(15, y + 5), QPointF(16, y + 2.5)}));
  p.drawPolygon(QPolygonF({QPointF(16, y + 2.5), QPointF(17, y + 5), QPointF(18, y + 2.5)}));
}

void DrawEyeball(QPainter& p, const QColor& c, int f) {
  // Gaze for each frame as x and y offsets: left, up, right, down. Iris, pupil and highlight all
  // hang on the shifted centre.
  static const double look[4][2] = {{-2.5, 0}, {0, -2}, {2.5, 0}, {0, 1.5}};
  const double y = Bounce(f);
  for (int k = 0; k < 3; ++k) {
    p.setPen(QPen(kInk, 2.6, Qt::SolidLine, Qt::RoundCap));
    // The hip end moves with the body, while the foot stays at y = 30 and steps 1.5 to either
    // side. Neighbouring legs step in opposite directions.
    const QPointF a(10 + k * 6, 24 + y), b(8 + k * 8 + ((f + k) % 2 ? 1.5 : -1.5), 30);
    p.drawLine(a, b);
    // A thinner coloured line over the ink line leaves a dark rim of 0.6 on both sides.
    p.setPen(QPen(Tone(c, -0.2), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
  }
  const QRectF ball(5, 3 + y, 22, 22);
  Ball(p, ball, QColor(246, 240, 236));
  p.setPen(QPen(QColor(210, 40, 40, 200), 0.7));
  for (int k = 0; k < 4; ++k)
    p.drawLine(QPointF(6 + k * 6, 10 + y + k % 2 * 6), QPointF(10 + k * 3, 14 + y));
  const QPointF iris(16 + look[f][0], 14 + y + look[f][1]);
  Ball(p, QRectF(iris.x() - 5.5, iris.y() - 5.5, 11, 11), c, 0.8);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(iris, 2.4, 2.4);
  p.setBrush(Qt::white);
  p.drawEllipse(iris + QPointF(-1.8, -1.8), 1.1, 1.1);
}

void DrawSpider(QPainter& p, const QColor& c, int f) {
  for (int k = 0; k < 4; ++k)
    for (int s = -1; s <= 1; s += 2) {
      // Neighbouring legs, and the two legs of a pair, swing opposite ways, and each frame
      // reverses them. The body drawn later hides the roots.
      const double swing = ((k + f + (s > 0)) % 2 ? 2 : -1.5);
      QPainterPath leg;
      leg.moveTo(16 + s * 4, 17 + k * 1.5);
      leg.quadTo(16 + s * 11, 9 + k * 4 + swing, 16 + s * 14, 18 + k * 3.5 + swing);
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
      p.drawPath(leg);
      p.setPen(QPen(Tone(c, 0.15), 1.1, Qt::SolidLine, Qt::RoundCap));
      p.drawPath(leg);
    }
  Ball(p, QRectF(9, 12 + Bounce(f) * 0.5, 14, 15), c);
  Ball(p, QRectF(11.5, 7 + Bounce(f) * 0.5, 9, 8), Tone(c, -0.1));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 50, 50));
  // The two inner eyes sit 1 higher than the outer ones, forming a shallow arc.
  for (double x : {13.3, 15.2, 16.8, 18.7})
    p.drawEllipse(QPointF(x, 10.5 + Bounce(f) * 0.5 + (x > 14 && x < 18 ? -1 : 0)), 0.9, 0.9);
  p.setPen(QPen(Tone(c, 0.4), 1.2));
  p.drawLine(QPointF(16, 15), QPointF(16, 22));
  p.drawLine(QPointF(13, 18.5), QPointF(19, 18.5));
}

void DrawFuzzball(QPainter& p, const QColor& c, int f) {
  const double y = Bounce(f) * 1.5;
  for (double x : {11.0, 21.0})
    Ball(p, QRectF(x - 3, 25 + (f == 1 ? -1 : 0), 6, 4.5), Tone(c, -0.5), 1.0);
  QPainterPath fur;
  for (int k = 0; k < 28; ++k) {
    const double a = k * 2 * M_PI / 28;
    // Odd points lie at radius 9 and even ones further out, which makes 14 spikes. The frame
    // enters the hash, so the spikes change length from picture to picture and the fur bristles.
    const double r = k % 2 ? 9 : 12 + Hash01(k, f, 3) * 1.5;
    const QPointF q(16 + r * std::cos(a), 16 + y + r * std::sin(a));
    // The first point has to be a moveTo, or the path would begin with a line from the origin.
    k == 0 ? fur.moveTo(q) : fur.lineTo(q);
  }
  fur.closeSubpath();
  Blob(p, fur, c, 1.0);
  Eyes(p, QPointF(12.5, 14 + y), QPointF(19.5, 14 + y), 3.2, f >= 2 ? 0.8 : -0.8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 20, 30));
  p.drawEllipse(QRectF(14, 19 + y, 4, 2.5 + (f % 2)));
}

void DrawRobot(QPainter& p, const QColor& c, int f) {
  const double y = f % 2 ? -0.8 : 0;
  p.setPen(InkPen(1.0));
  p.setBrush(QColor(60, 60, 70));
  p.drawRoundedRect(QRectF(7, 25, 18, 5), 2, 2);
  p.setPen(QPen(QColor(150, 150, 160), 1));
  // The tread marks shift by 2 in odd frames, which makes the track seem to run.
  for (int k = 0; k < 4; ++k) p.drawPoint(QPointF(9.5 + k * 4.5 + (f % 2) * 2, 27.5));
  QPainterPath body;
  body.addRoundedRect(QRectF(8, 10 + y, 16, 15), 3, 3);
  Blob(p, body, c);
  p.setPen(InkPen(1.0));
  p.drawLine(QPointF(16, 10 + y), QPointF(16, 5 + y));
  Ball(p, QRectF(14, 2 + y, 4, 4), f % 2 ? QColor(255, 60, 60) : QColor(255, 220, 60), 0.8);
  p.setBrush(QColor(20, 30, 40));
  p.drawRoundedRect(QRectF(10, 13 + y, 12, 5), 2, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(80, 255, 200));
  // The light crosses the visor from x = 12.5 to 19.4 over the four frames and then starts again
  // at the left.
  p.drawEllipse(QPointF(12.5 + f * 2.3, 15.5 + y), 1.6, 1.6);
  p.setBrush(Tone(c, -0.4));
  for (int k = 0; k < 3; ++k) p.drawRect(QRectF(11 + k * 4, 20.5 + y, 2, 2));
}

void DrawPumpkin(QPainter& p, const QColor& c, int f) {
  const double y = Bounce(f) * 1.4;
  p.setPen(InkPen(1.0));
  p.setBrush(QColor(90, 120, 40));
  p.drawRoundedRect(QRectF(14.5, 4 + y, 3.5, 5), 1, 1);
  for (int k = 0; k < 3; ++k) {
    const double x = 5 + k * 7.3;
    // Subtracting -2 makes the middle rib 13 wide against 11 for the outer ones, so neighbouring
    // ribs overlap and no gap opens.
    Ball(p, QRectF(x, 8 + y, 11 - (k == 1 ? -2 : 0), 20), k == 1 ? c : Tone(c, -0.12), 1.0);
  }
  const QColor glow(255, 230, 90);
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawPolygon(QPolygonF({QPointF(9.5, 16 + y), QPointF(14, 14 + y), QPointF(13, 18 + y)}));
  p.drawPolygon(QPolygonF({QPointF(22.5, 16 + y), QPointF(18, 14 + y), QPointF(19, 18 + y)}));
  QPainterPath mouth;
  mouth.moveTo(9, 21 + y);
  mouth.quadTo(16, 27 + y, 23, 21 + y);
  // The way back along the upper edge zigzags; its three low corners leave body colour showing as
  // teeth in the glow.
  mouth.lineTo(20, 22.5 + y);
  mouth.lineTo(19, 21.3 + y);
  mouth.lineTo(16.5, 23 + y);
  mouth.lineTo(13.5, 21.3 + y);
  mouth.lineTo(12, 22.5 + y);
  mouth.closeSubpath();
  p.drawPath(mouth);
}

}  // namespace

// The frame must be 0 to 3, because some painters use it as an index into tables of four. A kind
// outside the enumeration draws nothing.
void DrawCreature(QPainter& p, TCreature kind, const QColor& c, int frame) {
  switch (kind) {
    case Slime:
      return DrawSlime(p, c, frame);
    case Spook:
      return DrawSpook(p, c, frame);
    case Bat:
      return DrawBat(p, c, frame);
    case Eyeball:
      return DrawEyeball(p, c, frame);
    case Spider:
      return DrawSpider(p, c, frame);
    case Fuzzball:
      return DrawFuzzball(p, c, frame);
    case Robot:
      return DrawRobot(p, c, frame);
    case Pumpkin:
      return DrawPumpkin(p, c, frame);
  }
}

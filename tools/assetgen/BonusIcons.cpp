/*
 * Paints the twelve bonus icons with fixed coordinates in a cell about 32 units wide. DrawBonus
 * lays down the plate first, then for the blink picture a light stroke around the icon's
 * silhouette, and the icon last, so each layer covers part of the one below. Most path functions
 * serve both an icon painter and Silhouette, which keeps the halo in step with the shape it
 * surrounds. The kind number picks plate colour, silhouette and painter in three separate places
 * that have to agree.
 */
#include "BonusIcons.h"

#include <QPainterPath>
#include <cmath>

#include "BombArt.h"
#include "Paint.h"

namespace {

QPainterPath FlamePath() {
  QPainterPath f;
  f.moveTo(16, 5);
  f.cubicTo(20, 10, 25, 13, 24, 20);
  f.cubicTo(23.5, 25, 20, 27.5, 16, 27.5);
  f.cubicTo(12, 27.5, 8.5, 25, 8, 20.5);
  f.cubicTo(7.8, 16, 11, 14.5, 12, 10.5);
  f.cubicTo(14, 13, 14, 15, 14.5, 16);
  // The last curve ends on the starting point, so the outline is closed without closeSubpath and
  // the halo stroke has no gap at the tip.
  f.cubicTo(16.5, 12, 17, 9, 16, 5);
  return f;
}

QPainterPath HeartPath() {
  QPainterPath h;
  h.moveTo(16, 26.5);
  h.cubicTo(6, 19, 5, 13, 7.5, 9.5);
  h.cubicTo(10.5, 5.5, 15, 7.5, 16, 11);
  h.cubicTo(17, 7.5, 21.5, 5.5, 24.5, 9.5);
  h.cubicTo(27, 13, 26, 19, 16, 26.5);
  return h;
}

QPainterPath ShieldPath() {
  QPainterPath s;
  s.moveTo(16, 5);
  s.cubicTo(19.5, 7, 22.5, 7.5, 25, 7.5);
  s.cubicTo(25, 17, 22, 23.5, 16, 27);
  s.cubicTo(10, 23.5, 7, 17, 7, 7.5);
  s.cubicTo(9.5, 7.5, 12.5, 7, 16, 5);
  return s;
}

QPainterPath GhostPath() {
  QPainterPath g;
  g.moveTo(8, 26);
  g.lineTo(8, 14);
  g.cubicTo(8, 4, 24, 4, 24, 14);
  g.lineTo(24, 26);
  // Works back from right to left along the hem in steps of 4, ending at x = 20, 16, 12 and 8. The
  // control points at y = 23 lie above the hem, so each step arches upwards and leaves a hanging
  // point between neighbours.
  for (int k = 0; k < 4; ++k) g.quadTo(22 - k * 4, 23, 20 - k * 4, 26 - (k % 2) * 0.01);
  g.closeSubpath();
  return g;
}

QPainterPath ChevronPath() {
  QPainterPath c;
  // Each chevron is 11 wide, and the second starts 8 further right, which leaves an even gap of 3
  // between them: at y = 16 the first ends at x = 18 and the second begins at 21.
  for (double x : {7.0, 15.0}) {
    c.moveTo(x, 8);
    c.lineTo(x + 5, 8);
    c.lineTo(x + 11, 16);
    c.lineTo(x + 5, 24);
    c.lineTo(x, 24);
    c.lineTo(x + 6, 16);
    c.closeSubpath();
  }
  return c;
}

QPainterPath EyePath() {
  QPainterPath e;
  e.moveTo(5, 16);
  e.quadTo(16, 4, 27, 16);
  e.quadTo(16, 28, 5, 16);
  return e;
}

QPainterPath MonsterPath() {
  QPainterPath m;
  m.addEllipse(QRectF(7, 9, 18, 17));
  QPainterPath horns;
  horns.moveTo(9, 13);
  horns.quadTo(5, 8, 7, 4);
  horns.quadTo(10, 8, 13, 10);
  horns.moveTo(23, 13);
  horns.quadTo(27, 8, 25, 4);
  horns.quadTo(22, 8, 19, 10);
  // Uniting head and horns leaves one outer outline, so a stroke along it draws no line where the
  // horns meet the head.
  return m.united(horns);
}

// A six-armed snowflake as thick strokes.
QPainterPath SnowflakePath() {
  QPainterPath s;
  for (int k = 0; k < 6; ++k) {
    // Subtracting a quarter turn makes the first arm point straight up, since y grows downwards;
    // its tip is at (16, 5.5).
    const double a = k * M_PI / 3 - M_PI / 2;
    const QPointF tip(16 + 10.5 * std::cos(a), 16 + 10.5 * std::sin(a));
    const QPointF mid(16 + 6 * std::cos(a), 16 + 6 * std::sin(a));
    s.moveTo(16, 16);
    s.lineTo(tip);
    for (double b : {a - 0.7, a + 0.7}) {
      s.moveTo(mid);
      s.lineTo(mid.x() + 3.8 * std::cos(b), mid.y() + 3.8 * std::sin(b));
    }
  }
  // Turns the centre lines into an area that can be filled and outlined like the other icons.
  // Without simplified() the overlapping strokes would keep their inner edges, and these would
  // show in the halo.
  QPainterPathStroker st;
  st.setWidth(2.6);
  st.setCapStyle(Qt::RoundCap);
  return st.createStroke(s).simplified();
}

// The plunger box of a detonator: box, rod and T handle.
QPainterPath DetonatorPath() {
  QPainterPath d;
  d.addRoundedRect(QRectF(8, 16, 16, 10), 2, 2);
  // The rod runs 1 unit into the box and half a unit into the handle, so that simplified() can
  // weld the three parts into one outline.
  d.addRect(QRectF(14.8, 9, 2.4, 8));
  d.addRoundedRect(QRectF(9, 6, 14, 3.5), 1.5, 1.5);
  return d.simplified();
}

// Outline of what the icon occupies, for the blink halo.
QPainterPath Silhouette(int kind) {
  // Kinds 1 and 5 have no path of their own and take the plain circle from the default branch;
  // kind 10 gets a wider ellipse around its three bombs.
  QPainterPath round;
  switch (kind) {
    case 0:
      return FlamePath();
    case 2:
      return DetonatorPath();
    case 3:
      return ChevronPath();
    case 4:
      return HeartPath();
    case 6:
      return ShieldPath();
    case 7:
      return SnowflakePath();
    case 8:
      return GhostPath();
    case 9:
      return EyePath();
    case 11:
      return MonsterPath();
    case 10:
      round.addEllipse(QRectF(4, 7, 24, 20));
      return round;
    default:
      round.addEllipse(QRectF(6, 6, 21, 21));
      return round;
  }
}

void Power(QPainter& p) {
  Blob(p, FlamePath(), QColor(255, 120, 20));
  QPainterPath core = FlamePath();
  // QTransform applies the last call first: the base point (16, 27.5) moves to the origin, the
  // shape shrinks, and the base moves back. The core therefore stands on the same base as the
  // outer flame, while its tip drops from y = 5 to about 15.1.
  QTransform t;
  t.translate(16, 27.5);
  t.scale(0.55, 0.55);
  t.translate(-16, -27.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 236, 120));
  p.drawPath(t.map(core));
}

void Detonator(QPainter& p) {
  p.setPen(InkPen(1.0));
  p.setBrush(LitBrush(QRectF(8, 16, 16, 10), QColor(200, 40, 30)));
  p.drawRoundedRect(QRectF(8, 16, 16, 10), 2, 2);
  p.setBrush(QColor(200, 200, 210));
  p.drawRect(QRectF(14.8, 9, 2.4, 7));
  // The handle goes on after the rod and hides its top end.
  p.setBrush(LitBrush(QRectF(9, 6, 14, 3.5), QColor(250, 210, 60)));
  p.drawRoundedRect(QRectF(9, 6, 14, 3.5), 1.5, 1.5);
  p.setBrush(QColor(255, 240, 120));
  p.drawEllipse(QRectF(10.5, 19.5, 3, 3));
  p.setPen(QPen(QColor(255, 255, 255, 200), 1));
  p.drawLine(QPointF(16, 20), QPointF(22, 20));
}

void Speed(QPainter& p) {
  Blob(p, ChevronPath(), QColor(120, 240, 255));
  p.setPen(QPen(QColor(255, 255, 255, 220), 1.2, Qt::SolidLine, Qt::RoundCap));
  for (double y : {12.0, 16.0, 20.0}) p.drawLine(QPointF(3, y), QPointF(6, y));
}

void Heart(QPainter& p) {
  Blob(p, HeartPath(), QColor(236, 40, 60));
  Gloss(p, QRectF(6, 6, 12, 14), 0.8);
  DrawBomb(p, QPointF(21.5, 21.5), 4, 0.3, 0, -1);
}

// A see-through bomb with an arrow passing through it: walking through bombs.
void PassBomb(QPainter& p) {
  p.setPen(QPen(QColor(230, 240, 255), 1.4, Qt::DashLine));
  p.setBrush(QColor(60, 70, 90, 150));
  p.drawEllipse(QRectF(8, 9, 16, 16));
  QPainterPath arrow;
  arrow.moveTo(4, 15);
  arrow.lineTo(21, 15);
  arrow.lineTo(21, 11.5);
  arrow.lineTo(28, 17);
  arrow.lineTo(21, 22.5);
  arrow.lineTo(21, 19);
  arrow.lineTo(4, 19);
  arrow.closeSubpath();
  Blob(p, arrow, QColor(250, 220, 60), 1.0);
}

void Shield(QPainter& p) {
  Blob(p, ShieldPath(), QColor(250, 200, 40));
  p.setPen(QPen(QColor(150, 90, 10), 0.8));
  p.setBrush(QColor(255, 250, 220));
  p.drawPath(Star(QPointF(16, 15.5), 5, 5.5, 2.3));
}

void Snowflake(QPainter& p) { Blob(p, SnowflakePath(), QColor(236, 250, 255), 0.9); }

void Ghost(QPainter& p) {
  Blob(p, GhostPath(), QColor(245, 245, 255));
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(QRectF(11.5, 12, 3, 4));
  p.drawEllipse(QRectF(17.5, 12, 3, 4));
  p.drawEllipse(QRectF(14.5, 18, 3, 2.5));
}

void Eye(QPainter& p) {
  Blob(p, EyePath(), QColor(250, 250, 245));
  Ball(p, QRectF(11, 10.5, 11, 11), QColor(40, 140, 230), 0.8);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(QRectF(14.3, 13.8, 4.4, 4.4));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(13.2, 12.5, 2, 2));
}

void ThreeBombs(QPainter& p) {
  DrawBomb(p, QPointF(10, 20.5), 5.5, 0.35, 0, -1);
  DrawBomb(p, QPointF(22, 20.5), 5.5, 0.35, 0, -1);
  // Drawn last because it overlaps both lower bombs: the centres are 10 apart and the radii add up
  // to 11.
  DrawBomb(p, QPointF(16, 12.5), 5.5, 0.5, 0, 1);
}

void MonsterFace(QPainter& p) {
  Blob(p, MonsterPath(), QColor(150, 60, 190));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 230, 40));
  p.drawEllipse(QRectF(10.5, 13, 4, 3.5));
  p.drawEllipse(QRectF(17.5, 13, 4, 3.5));
  QPainterPath fangs;
  fangs.moveTo(11, 20);
  // Five teeth, each 2 wide and 3 deep, from x = 11 to x = 21; closing the path draws the straight
  // gum line at y = 20.
  for (int k = 0; k < 5; ++k) {
    fangs.lineTo(12 + k * 2, 23);
    fangs.lineTo(13 + k * 2, 20);
  }
  fangs.closeSubpath();
  p.setPen(InkPen(0.6));
  p.setBrush(Qt::white);
  p.drawPath(fangs);
}

// Plate colours in bonus order.
const QColor kPlate[12] = {QColor(150, 34, 30),  QColor(44, 86, 176),  QColor(86, 96, 110),
                           QColor(30, 130, 60),  QColor(190, 70, 130), QColor(28, 124, 136),
                           QColor(110, 50, 170), QColor(56, 130, 206), QColor(120, 84, 50),
                           QColor(30, 40, 96),   QColor(206, 104, 20), QColor(110, 160, 30)};

// The bevelled plate the icon lies on.
void Plate(QPainter& p, int kind, bool blink) {
  const QRectF r(2.5, 2.5, 27, 27);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 90));
  // The shadow reaches 31 to the right and below, which still fits a 32-unit cell.
  p.drawRoundedRect(r.translated(1.5, 1.5), 5, 5);
  const QColor c = blink ? Tone(kPlate[kind], 0.3) : kPlate[kind];
  p.setBrush(LitBrush(r, c));
  p.setPen(InkPen(1.0));
  p.drawRoundedRect(r, 5, 5);
  p.setBrush(Qt::NoBrush);
  // The inner ring gives the bevel: a translucent lighter shade of the plate normally, a thicker
  // opaque white line when blinking.
  p.setPen(QPen(blink ? QColor(255, 255, 255) : Alpha(Tone(c, 0.5), 0.8), blink ? 1.4 : 1));
  p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
}

// A new kind needs a case here, a colour in kPlate and, unless the circle suits it, a case in
// Silhouette. The default branch draws the monster for 11 and for every other unlisted number.
void DrawIcon(QPainter& p, int kind) {
  switch (kind) {
    case 0:
      return Power(p);
    case 1:
      return DrawBomb(p, QPointF(15, 17.5), 8.5, 0.6, 0, 2);
    case 2:
      return Detonator(p);
    case 3:
      return Speed(p);
    case 4:
      return Heart(p);
    case 5:
      return PassBomb(p);
    case 6:
      return Shield(p);
    case 7:
      return Snowflake(p);
    case 8:
      return Ghost(p);
    case 9:
      return Eye(p);
    case 10:
      return ThreeBombs(p);
    default:
      return MonsterFace(p);
  }
}

}  // namespace

// The kind must be 0 to 11, since Plate uses it as an index into kPlate without a check.
void DrawBonus(QPainter& p, int kind, bool blink) {
  Plate(p, kind, blink);
  if (blink) {
    // The stroke is centred on the outline, so 1.6 units show outside it; where the icon fills the
    // same path, drawing it afterwards covers the inner half.
    p.setPen(QPen(QColor(255, 255, 230), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(Silhouette(kind));
  }
  DrawIcon(p, kind);
}

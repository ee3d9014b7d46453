/*
 * Paints a wooden crate through the stages of burning, together with the flames, the glowing mark
 * and the snow drift that can go with it. DrawCrate takes the wood colour from the tile set,
 * darkens it by the burnt share and passes it down to the slats and frame, or to the heap once the
 * crate has collapsed. Boards of every part come from Board, so grain and edge light look alike
 * everywhere. Irregular details take their places from Hash01 with fixed or given seeds, so a
 * picture comes out the same on each run.
 */
#include <QPainterPath>
#include <QRadialGradient>

#include "Paint.h"
#include "TileSet.h"

namespace {

const QRectF kCrate(2.5, 2, 27, 27);
const QColor kCharcoal(44, 30, 26);

// Plank colour after burning: darkening towards charcoal.
QColor Charred(const QColor& wood, double burnt) { return Mix(wood, kCharcoal, burnt * 0.9); }

// One board with grain lines, lit on its upper edge.
void Board(QPainter& p, const QRectF& r, const QColor& c) {
  p.setPen(InkPen(0.8));
  p.setBrush(c);
  p.drawRect(r);
  p.setPen(QPen(Tone(c, 0.35), 0.8));
  p.drawLine(r.topLeft() + QPointF(0.8, 0.8), r.topRight() + QPointF(-0.8, 0.8));
  p.setPen(QPen(Tone(c, -0.25), 0.6));
  // The grain follows the longer side, so the same function serves lying and standing boards. The
  // step of 0.35 gives two lines, at 0.35 and 0.7 of the board's thickness.
  const bool wide = r.width() > r.height();
  for (double k = 0.35; k < 1; k += 0.35) {
    if (wide)
      p.drawLine(QPointF(r.left() + 2, r.top() + r.height() * k),
                 QPointF(r.right() - 3, r.top() + r.height() * k));
    else
      p.drawLine(QPointF(r.left() + r.width() * k, r.top() + 2),
                 QPointF(r.left() + r.width() * k, r.bottom() - 3));
  }
}

// The slats inside the frame; broken crates lose some and show the dark inside.
void Slats(QPainter& p, const QColor& c, int broken) {
  const QRectF inner = kCrate.adjusted(4, 4, -4, -4);
  p.setPen(Qt::NoPen);
  p.setBrush(Tone(c, -0.7));
  p.drawRect(inner);
  for (int k = 0; k < 3; ++k) {
    // A broken crate keeps just the middle slat, and the dark fill drawn above shows through in
    // place of the others.
    if (broken && k != 1) continue;
    Board(p,
          QRectF(inner.left(), inner.top() + k * inner.height() / 3 + 0.4, inner.width(),
                 inner.height() / 3 - 0.8),
          Tone(c, -0.08));
  }
  if (broken) return;
  // The brace runs from the lower left to the upper right corner, with its ends cut to fit the
  // inner edges.
  QPainterPath brace;
  brace.moveTo(inner.bottomLeft() + QPointF(0, -3));
  brace.lineTo(inner.bottomLeft() + QPointF(3, 0));
  brace.lineTo(inner.topRight() + QPointF(0, 3));
  brace.lineTo(inner.topRight() + QPointF(-3, 0));
  brace.closeSubpath();
  p.setPen(InkPen(0.8));
  p.setBrush(Tone(c, 0.1));
  p.drawPath(brace);
}

// The four frame boards and their corner nails.
void Frame(QPainter& p, const QColor& c) {
  const QRectF o = kCrate;
  Board(p, QRectF(o.left(), o.top(), o.width(), 4), Tone(c, 0.12));
  Board(p, QRectF(o.left(), o.bottom() - 4, o.width(), 4), Tone(c, -0.15));
  // The side boards start and end 4 units in, fitting between the top and bottom boards without
  // overlapping them.
  Board(p, QRectF(o.left(), o.top() + 4, 4, o.height() - 8), c);
  Board(p, QRectF(o.right() - 4, o.top() + 4, 4, o.height() - 8), Tone(c, -0.1));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 56, 60));
  for (QPointF q : {o.topLeft() + QPointF(1.3, 1.3), o.topRight() + QPointF(-2.7, 1.3),
                    o.bottomLeft() + QPointF(1.3, -2.7), o.bottomRight() + QPointF(-2.7, -2.7)})
    p.drawEllipse(QRectF(q, QSizeF(1.5, 1.5)));
}

// Soot blotches spreading as the crate burns.
void Soot(QPainter& p, double burnt) {
  p.setPen(Qt::NoPen);
  // A burnt share of 0.55 gives five blotches. Position and size depend on k alone, so a higher
  // share adds blotches and leaves the earlier ones where they were.
  for (int k = 0; k < int(burnt * 10); ++k) {
    const double x = 4 + Hash01(k, 0, 61) * 22, y = 6 + Hash01(k, 1, 61) * 20;
    p.setBrush(QColor(20, 14, 12, 150));
    p.drawEllipse(QRectF(x, y, 4 + Hash01(k, 2, 61) * 4, 3 + Hash01(k, 3, 61) * 3));
  }
}

// What is left of a crate that has fallen in: charred planks in a heap.
void Heap(QPainter& p, const QColor& c) {
  // Each row holds left end, height, length and tilt in degrees.
  const double boards[][4] = {{4, 22, 24, -12}, {8, 24, 20, 8}, {3, 25, 26, 2}, {11, 20, 14, -30}};
  for (const auto& b : boards) {
    p.save();
    // The origin moves to the board's middle so that it turns about its own centre: the first row
    // is centred on (16, 22). Without save and restore each tilt would add to the next.
    p.translate(b[0] + b[2] / 2, b[1]);
    p.rotate(b[3]);
    Board(p, QRectF(-b[2] / 2, -2, b[2], 4), c);
    p.restore();
  }
}

// One flame tongue: three nested teardrops, red outside and yellow at the core.
void Tongue(QPainter& p, double x, double base, double w, double h, double lean) {
  const QColor layers[3] = {QColor(214, 44, 18), QColor(255, 140, 24), QColor(255, 232, 120)};
  for (int k = 0; k < 3; ++k) {
    // The layers measure 1, 0.7 and 0.4 of the full size and share one base line, so the lighter
    // ones sit low inside the red one, which alone gets an ink outline.
    const double s = 1 - k * 0.3;
    QPainterPath t;
    t.moveTo(x - w * s / 2, base);
    t.cubicTo(x - w * s / 2, base - h * s * 0.5, x + lean, base - h * s * 0.7, x + lean * 1.4,
              base - h * s);
    t.cubicTo(x + lean * 0.6, base - h * s * 0.6, x + w * s / 2, base - h * s * 0.5, x + w * s / 2,
              base);
    t.closeSubpath();
    p.setPen(k == 0 ? InkPen(0.7) : Qt::NoPen);
    p.setBrush(layers[k]);
    p.drawPath(t);
  }
}

}  // namespace

// From broken = 2 on, the heap replaces the whole crate, with no shadow, soot or snow. Otherwise
// the order matters: the frame covers the rims of the slats, and soot lies over both.
void DrawCrate(QPainter& p, int variant, double burnt, int broken) {
  const TTileSet& t = TileSet(variant);
  const QColor wood = Charred(t.Wood, burnt);
  if (broken >= 2) return Heap(p, wood);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 90));
  p.drawRect(kCrate.translated(2, 2));
  Slats(p, wood, broken);
  Frame(p, wood);
  Soot(p, burnt);
  // Snow lies only on an untouched crate; the slightest burning removes it.
  if ((t.Kind == Snow || t.Kind == Ice) && burnt == 0) DrawSnowCap(p, 2, 30, 7);
}

void DrawFire(QPainter& p, double height, int seed) {
  const double h = 30 * height;
  // Four tongues stand about 6.7 apart on the line y = 30, each shifted, shortened and leaned by
  // the seed. Another seed gives another flicker picture of the same fire.
  for (int k = 0; k < 4; ++k) {
    const double x = 6 + k * 6.7 + (Hash01(k, 0, seed) - 0.5) * 3;
    const double th = h * (0.6 + 0.4 * Hash01(k, 1, seed));
    Tongue(p, x, 30, 9 * (0.6 + 0.5 * height), th, (Hash01(k, 2, seed) - 0.5) * 5);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 220, 90));
  // Sparks fly around the upper half of the flames: six at full height, three at half, none below
  // a sixth.
  for (int k = 0; k < int(height * 6); ++k)
    p.drawEllipse(
        QRectF(4 + Hash01(k, 3, seed) * 24, 30 - h - 2 + Hash01(k, 4, seed) * h * 0.5, 1.4, 1.4));
}

void DrawHiddenMark(QPainter& p) {
  QRadialGradient glow(QPointF(16, 15.5), 12);
  glow.setColorAt(0, QColor(255, 244, 170, 255));
  glow.setColorAt(0.35, QColor(255, 200, 60, 200));
  glow.setColorAt(1, QColor(255, 170, 20, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  // The ellipse has the gradient's radius, where the colour has faded to nothing, so no rim is
  // visible.
  p.drawEllipse(QPointF(16, 15.5), 12, 12);
  p.setPen(QPen(QColor(120, 70, 0), 0.8));
  p.setBrush(QColor(255, 252, 220));
  p.drawPath(Sparkle(QPointF(16, 15.5), 8, 2));
  p.drawPath(Sparkle(QPointF(24, 8), 3, 0.8));
  p.drawPath(Sparkle(QPointF(8.5, 23), 2.5, 0.7));
}

// The drift's lower edge waves twice across its width; its top follows the top edge.
void DrawSnowCap(QPainter& p, double left, double right, double depth) {
  const double w = right - left;
  QPainterPath cap;
  cap.moveTo(left, depth - 1);
  cap.cubicTo(left + w * 0.18, depth + 1.5, left + w * 0.3, depth - 3, left + w * 0.45, depth);
  // This curve sets off in nearly the direction in which the previous one arrives, which keeps the
  // joint smooth.
  cap.cubicTo(left + w * 0.6, depth + 2.5, left + w * 0.78, depth - 2, right, depth);
  cap.lineTo(right, 2);
  cap.quadTo(right, 0, right - 3, 0);
  cap.lineTo(left + 3, 0);
  cap.quadTo(left, 0, left, 2);
  cap.closeSubpath();
  Blob(p, cap, QColor(246, 250, 255), 0.9);
}

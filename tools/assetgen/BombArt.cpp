#include "BombArt.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "Paint.h"

namespace {

// The point at fraction t along the fuse, which curls up and right from the cap.
QPointF FusePoint(QPointF cap, double r, double t) {
  return QPointF(cap.x() + r * (0.1 + 0.85 * t), cap.y() - r * (0.6 * std::sin(t * 2.4)));
}

// The burning tip: a star of sparks that changes size and turn with the flicker picture.
void Spark(QPainter& p, QPointF at, double r, int flicker) {
  static const double sizes[4] = {0.36, 0.46, 0.32, 0.5};
  const double size = r * sizes[flicker & 3];
  p.setPen(QPen(QColor(200, 70, 0), 0.7));
  p.setBrush(QColor(255, 150, 30));
  p.drawPath(Star(at, 6, size * 1.25, size * 0.5, flicker * 0.5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 236, 120));
  p.drawPath(Star(at, 4, size * 0.9, size * 0.3, flicker * 0.9));
  p.setBrush(Qt::white);
  p.drawEllipse(at, size * 0.28, size * 0.28);
}

// The fuse cord from the cap to its burning end.
void Fuse(QPainter& p, QPointF cap, double r, double fuse) {
  if (fuse <= 0) return;
  QPainterPath cord;
  cord.moveTo(cap);
  for (int k = 1; k <= 12; ++k) cord.lineTo(FusePoint(cap, r, fuse * k / 12));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kInk, r * 0.28, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(cord);
  p.setPen(QPen(QColor(206, 176, 120), r * 0.14, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(cord);
}

}  // namespace

void DrawBomb(QPainter& p, QPointF c, double r, double fuse, double heat, int spark) {
  const QRectF shell(c.x() - r, c.y() - r, 2 * r, 2 * r);
  Ball(p, shell, Mix(QColor(58, 60, 76), QColor(220, 40, 20), heat * heat), std::max(1.0, r * 0.1));
  if (heat > 0.3) {
    QRadialGradient hot(c, r);
    hot.setColorAt(0, QColor(255, 200, 80, int(200 * (heat - 0.3))));
    hot.setColorAt(1, QColor(255, 60, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(hot);
    p.drawEllipse(shell.adjusted(r * 0.2, r * 0.2, -r * 0.2, -r * 0.2));
  }
  Gloss(p, shell, 0.85);
  const QPointF cap(c.x() + r * 0.45, c.y() - r * 0.78);
  p.save();
  p.translate(cap);
  p.rotate(35);
  p.setPen(InkPen(std::max(0.8, r * 0.08)));
  p.setBrush(QColor(150, 150, 160));
  p.drawRect(QRectF(-r * 0.3, -r * 0.22, r * 0.6, r * 0.4));
  p.restore();
  Fuse(p, cap, r, fuse);
  if (spark >= 0) Spark(p, fuse > 0 ? FusePoint(cap, r, fuse) : cap, r, spark);
}

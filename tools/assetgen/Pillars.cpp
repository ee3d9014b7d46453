#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>

#include "Paint.h"
#include "TileSet.h"

namespace {

const QRectF kBlock(1.5, 1, 28, 28);
constexpr double kBevel = 4;

// The shadow the block throws to the bottom-right onto the floor.
void BlockShadow(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 90));
  p.drawRoundedRect(kBlock.translated(2, 2.5), 2, 2);
}

// A raised block: lit top and left bevels, shaded right and bottom ones, a flat face.
void BlockBody(QPainter& p, const QColor& c) {
  const QRectF o = kBlock, i = kBlock.adjusted(kBevel, kBevel, -kBevel, -kBevel);
  const QPolygonF top({o.topLeft(), o.topRight(), i.topRight(), i.topLeft()});
  const QPolygonF left({o.topLeft(), i.topLeft(), i.bottomLeft(), o.bottomLeft()});
  const QPolygonF right({o.topRight(), o.bottomRight(), i.bottomRight(), i.topRight()});
  const QPolygonF bottom({o.bottomLeft(), i.bottomLeft(), i.bottomRight(), o.bottomRight()});
  p.setPen(Qt::NoPen);
  p.setBrush(Tone(c, 0.4));
  p.drawPolygon(top);
  p.setBrush(Tone(c, 0.2));
  p.drawPolygon(left);
  p.setBrush(Tone(c, -0.3));
  p.drawPolygon(right);
  p.setBrush(Tone(c, -0.5));
  p.drawPolygon(bottom);
  QLinearGradient g(i.topLeft(), i.bottomRight());
  g.setColorAt(0, Tone(c, 0.12));
  g.setColorAt(1, Tone(c, -0.12));
  p.setBrush(g);
  p.drawRect(i);
  p.setBrush(Qt::NoBrush);
  p.setPen(InkPen(1.0));
  p.drawRoundedRect(o, 1.5, 1.5);
}

// Speckles over the face so the block reads as rough stone.
void Speckle(QPainter& p, const QColor& c, int seed) {
  p.setPen(Qt::NoPen);
  for (int k = 0; k < 26; ++k) {
    const double x = 6 + Hash01(k, 0, seed) * 19, y = 5.5 + Hash01(k, 1, seed) * 19;
    p.setBrush(Alpha(Tone(c, Hash01(k, 2, seed) < 0.5 ? -0.3 : 0.25), 0.6));
    p.drawRect(QRectF(x, y, 1.2, 1.2));
  }
}

// A dark crack with a light lip along its lower edge.
void Crack(QPainter& p, const QColor& c) {
  QPainterPath crack;
  crack.moveTo(8, 7);
  crack.lineTo(12, 12);
  crack.lineTo(11, 16);
  crack.lineTo(15, 20);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Tone(c, 0.3), 1));
  p.drawPath(crack.translated(0.7, 0.7));
  p.setPen(QPen(Tone(c, -0.6), 1));
  p.drawPath(crack);
}

// Round tufts of green: moss over the upper edge of the block.
void MossCap(QPainter& p, const QColor& moss) {
  for (int k = 0; k < 7; ++k) {
    const double x = 2 + k * 4, y = 0.5 + Hash01(k, 0, 3) * 2.5;
    Ball(p, QRectF(x, y, 6, 4.5 + Hash01(k, 1, 3) * 3), moss, 0);
  }
  p.setPen(InkPen(0.6));
  p.setBrush(Qt::NoBrush);
}

// Four rivets and a cross brace for the steel block.
void Rivets(QPainter& p, const QColor& c) {
  p.setPen(QPen(Tone(c, -0.45), 1.4));
  p.drawLine(QPointF(8, 8), QPointF(24, 24));
  p.drawLine(QPointF(24, 8), QPointF(8, 24));
  for (QPointF q : {QPointF(4, 3.5), QPointF(25, 3.5), QPointF(4, 24.5), QPointF(25, 24.5)})
    Ball(p, QRectF(q, QSizeF(3, 3)), Tone(c, 0.2), 0.6);
}

// Brick courses over the face of the block.
void BrickFace(QPainter& p, const QColor& c) {
  p.setPen(QPen(QColor(210, 186, 160), 1));
  for (int row = 0; row < 3; ++row) {
    const double y = 5 + row * 6.7;
    p.drawLine(QPointF(5.5, y + 6.7), QPointF(25.5, y + 6.7));
    for (double x = 5.5 + (row % 2) * 5 + 5; x < 25; x += 10)
      p.drawLine(QPointF(x, y), QPointF(x, y + 6.7));
  }
  p.setPen(QPen(Tone(c, 0.3), 0.8));
}

// A softly glowing rune for the night set.
void Rune(QPainter& p) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(120, 170, 255, 110), 3));
  p.drawEllipse(QRectF(9.5, 9, 12, 12));
  p.setPen(QPen(QColor(190, 220, 255), 1));
  p.drawEllipse(QRectF(9.5, 9, 12, 12));
  p.drawLine(QPointF(15.5, 10), QPointF(15.5, 20));
  p.drawLine(QPointF(11, 15), QPointF(20, 15));
}

// Obsidian with molten seams along the bevel edges.
void MoltenSeams(QPainter& p) {
  const QRectF i = kBlock.adjusted(kBevel, kBevel, -kBevel, -kBevel);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 110, 20, 120), 2.4));
  p.drawRect(i);
  p.setPen(QPen(QColor(255, 190, 80), 0.8));
  p.drawRect(i);
}

// A glassy streak across an ice block.
void IceShine(QPainter& p) {
  p.setPen(QPen(QColor(255, 255, 255, 190), 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(8, 17), QPointF(17, 8));
  p.setPen(QPen(QColor(255, 255, 255, 120), 1.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(12, 21), QPointF(21, 12));
}

// The accents that tell the ten blocks apart.
void BlockAccent(QPainter& p, const TTileSet& t, int variant) {
  switch (t.Kind) {
    case Grass:
      Speckle(p, t.Pillar, variant);
      return MossCap(p, QColor(70, 150, 50));
    case Sand:
      Speckle(p, t.Pillar, variant);
      return Crack(p, t.Pillar);
    case Stone:
      Speckle(p, t.Pillar, variant);
      return Crack(p, t.Pillar);
    case Ice:
      return IceShine(p);
    case Lava:
      return MoltenSeams(p);
    case Moss:
      Speckle(p, t.Pillar, variant);
      return MossCap(p, QColor(80, 130, 60));
    case Brick:
      return BrickFace(p, t.Pillar);
    case Snow:
      Speckle(p, t.Pillar, variant);
      return DrawSnowCap(p, 1, 31, 9);
    case Metal:
      return Rivets(p, t.Pillar);
    case Night:
      return Rune(p);
  }
}

}  // namespace

void DrawPillar(QPainter& p, int variant) {
  const TTileSet& t = TileSet(variant);
  BlockShadow(p);
  BlockBody(p, t.Pillar);
  BlockAccent(p, t, variant);
}

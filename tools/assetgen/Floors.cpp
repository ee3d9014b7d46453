#include <QPainterPath>
#include <cmath>
#include <functional>

#include "Paint.h"
#include "TileSet.h"

namespace {

// Draws a mark at its place and at its wrapped copies, so that marks cut by one edge of
// the tile reappear at the opposite edge and neighbouring floors join.
void Wrapped(QPainter& p, const std::function<void()>& mark) {
  for (int dx = -32; dx <= 32; dx += 32)
    for (int dy = -32; dy <= 32; dy += 32) {
      p.save();
      p.translate(dx, dy);
      mark();
      p.restore();
    }
}

// The base colour mottled by two scales of wrapping noise.
QImage Mottled(const QColor& base, double strength, int seed) {
  QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const double n = 0.65 * TileNoise(x, y, 8, seed) + 0.35 * Hash01(x, y, seed + 1);
      img.setPixelColor(x, y, Tone(base, (n - 0.5) * strength));
    }
  return img;
}

// Short blades of grass, darker and lighter, leaning a little.
void GrassMarks(QPainter& p, const TTileSet& t) {
  for (int i = 0; i < 26; ++i) {
    const double x = Hash01(i, 0, 11) * 32, y = Hash01(i, 1, 11) * 32;
    const QColor c = i % 3 ? t.Detail : Tone(t.Floor, 0.3);
    Wrapped(p, [&] {
      p.setPen(QPen(c, 1.0, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(x, y), QPointF(x + 1 - Hash01(i, 2, 11) * 2, y - 3));
    });
  }
}

// Wind ripples in the sand: gentle waves that repeat across the tile.
void SandMarks(QPainter& p, const TTileSet& t) {
  p.setPen(QPen(Alpha(Tone(t.Floor, 0.35), 0.7), 1.0));
  p.setBrush(Qt::NoBrush);
  for (int row = 0; row < 4; ++row) {
    QPainterPath wave;
    for (int x = 0; x <= 32; ++x) {
      const double y = 4 + row * 8 + 1.6 * std::sin(2 * M_PI * x / 32 + row);
      x == 0 ? wave.moveTo(x, y) : wave.lineTo(x, y);
    }
    p.drawPath(wave);
  }
}

// Square slabs with bevelled grooves, each slab a slightly different tone.
void SlabMarks(QPainter& p, const QColor& floor, int size, double bevel) {
  for (int y = 0; y < 32; y += size)
    for (int x = 0; x < 32; x += size) {
      const QRectF r(x + 0.5, y + 0.5, size - 1, size - 1);
      p.setPen(Qt::NoPen);
      p.setBrush(Alpha(Tone(floor, (Hash01(x, y, 5) - 0.5) * 0.2), 0.5));
      p.drawRect(r);
      p.setPen(QPen(Alpha(Tone(floor, 0.35), bevel), 1));
      p.drawLine(r.topLeft(), r.topRight());
      p.drawLine(r.topLeft(), r.bottomLeft());
      p.setPen(QPen(Alpha(Tone(floor, -0.45), bevel), 1));
      p.drawLine(r.bottomLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomRight());
    }
}

// Frozen sheen: diagonal gloss streaks and a fine crack.
void IceMarks(QPainter& p, const TTileSet& t) {
  p.setPen(QPen(QColor(255, 255, 255, 150), 2));
  Wrapped(p, [&] { p.drawLine(QPointF(4, 20), QPointF(16, 8)); });
  p.setPen(QPen(QColor(255, 255, 255, 100), 1));
  Wrapped(p, [&] { p.drawLine(QPointF(18, 30), QPointF(30, 18)); });
  p.setPen(QPen(Alpha(t.Detail, 0.8), 0.8));
  Wrapped(p, [&] {
    QPainterPath crack;
    crack.moveTo(6, 27);
    crack.lineTo(11, 24);
    crack.lineTo(13, 26);
    crack.lineTo(19, 22);
    p.drawPath(crack);
  });
}

// Basalt crossed by glowing cracks: a wide soft glow under a thin hot core.
void LavaMarks(QPainter& p, const TTileSet& t) {
  QPainterPath cracks;
  cracks.moveTo(0, 10);
  cracks.lineTo(9, 13);
  cracks.lineTo(14, 22);
  cracks.lineTo(24, 24);
  cracks.lineTo(32, 10);
  cracks.moveTo(14, 22);
  cracks.lineTo(12, 32);
  cracks.moveTo(24, 24);
  cracks.lineTo(22, 0);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Alpha(t.Detail, 0.35), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(cracks);
  p.setPen(QPen(t.Detail, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(cracks);
  p.setPen(QPen(Tone(t.Detail, 0.3), 0.6));  // a dull glow: bright cracks read as flames
  p.drawPath(cracks);
}

// Rounded cobbles with moss creeping between them.
void MossMarks(QPainter& p, const TTileSet& t) {
  const QPointF stones[] = {{8, 8}, {24, 7}, {16, 17}, {6, 25}, {26, 25}};
  for (QPointF c : stones)
    Wrapped(p, [&] {
      const QRectF r(c.x() - 6.5, c.y() - 5.5, 13, 11);
      p.setBrush(LitBrush(r, Tone(t.Floor, 0.25)));
      p.setPen(QPen(Tone(t.Floor, -0.5), 0.8));
      p.drawEllipse(r);
    });
  for (int i = 0; i < 14; ++i) {
    const double x = Hash01(i, 0, 21) * 32, y = Hash01(i, 1, 21) * 32;
    Wrapped(p, [&] {
      p.setPen(Qt::NoPen);
      p.setBrush(Alpha(t.Detail, 0.85));
      p.drawEllipse(QRectF(x, y, 3.5, 2.5));
    });
  }
}

// Bricks laid in running bond: 16 x 8 with light mortar.
void BrickMarks(QPainter& p, const TTileSet& t) {
  for (int row = 0; row < 4; ++row)
    for (int i = -1; i < 2; ++i) {
      const double x = i * 16 + (row % 2) * 8, y = row * 8;
      const QRectF r(x + 0.5, y + 0.5, 15, 7);
      p.setPen(QPen(t.Detail, 1));
      p.setBrush(Tone(t.Floor, (Hash01(i + 5, row, 9) - 0.5) * 0.25));
      p.drawRect(r);
      p.setPen(QPen(Alpha(Tone(t.Floor, 0.3), 0.7), 1));
      p.drawLine(QPointF(x + 1.5, y + 1.5), QPointF(x + 14.5, y + 1.5));
    }
}

// Soft drifts with cold blue shadows and a few glints.
void SnowMarks(QPainter& p, const TTileSet& t) {
  for (int i = 0; i < 4; ++i) {
    const double x = Hash01(i, 0, 31) * 32, y = Hash01(i, 1, 31) * 32;
    Wrapped(p, [&] {
      p.setPen(QPen(Alpha(t.Detail, 0.8), 1.2));
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(x, y, 10, 6), 200 * 16, 140 * 16);
    });
  }
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  for (int i = 0; i < 6; ++i)
    p.drawRect(QRectF(Hash01(i, 3, 31) * 31, Hash01(i, 4, 31) * 31, 1, 1));
}

// A tread plate: raised diagonal studs, seams at the edges and rivets in the corners.
void MetalMarks(QPainter& p, const TTileSet& t) {
  for (int y = 2; y < 32; y += 8)
    for (int x = 2; x < 32; x += 8) {
      const bool flip = ((x + y) / 8) % 2;
      const QPointF a(x + (flip ? 0 : 4), y), b(x + (flip ? 4 : 0), y + 4);
      p.setPen(QPen(Tone(t.Floor, -0.4), 1.6, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(a + QPointF(0.6, 0.6), b + QPointF(0.6, 0.6));
      p.setPen(QPen(Tone(t.Floor, 0.45), 1.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(a, b);
    }
  p.setPen(QPen(t.Detail, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, 31, 31));
}

// Night tiles: dark slabs with a moonlit sheen and faint specks of light.
void NightMarks(QPainter& p, const TTileSet& t) {
  SlabMarks(p, t.Floor, 16, 0.9);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 5; ++i) {
    p.setBrush(Alpha(QColor(170, 190, 255), 0.4 + 0.5 * Hash01(i, 5, 41)));
    p.drawEllipse(QRectF(Hash01(i, 3, 41) * 30, Hash01(i, 4, 41) * 30, 1.4, 1.4));
  }
}

// The marks of one floor kind.
void FloorMarks(QPainter& p, const TTileSet& t) {
  switch (t.Kind) {
    case Grass:
      return GrassMarks(p, t);
    case Sand:
      return SandMarks(p, t);
    case Stone:
      return SlabMarks(p, t.Floor, 16, 0.8);
    case Ice:
      return IceMarks(p, t);
    case Lava:
      return LavaMarks(p, t);
    case Moss:
      return MossMarks(p, t);
    case Brick:
      return BrickMarks(p, t);
    case Snow:
      return SnowMarks(p, t);
    case Metal:
      return MetalMarks(p, t);
    case Night:
      return NightMarks(p, t);
  }
}

}  // namespace

QImage FloorTile(int variant) {
  const TTileSet& t = TileSet(variant);
  QImage img = Mottled(t.Floor, t.Kind == Snow || t.Kind == Ice ? 0.12 : 0.22, variant * 7 + 3);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  FloorMarks(p, t);
  return img;
}

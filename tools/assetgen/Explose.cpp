#include <QRadialGradient>
#include <cmath>

#include "AssetGen.h"
#include "Effects.h"
#include "Paint.h"
#include "Sheet.h"
#include "Smoke.h"
#include "platform/Surface.h"

namespace {

constexpr int kStages = 15;
constexpr int kColumns = 5;
// The burst centre: the middle of the cell, which starts 9 pixels below the picture's top.
const QPointF kCentre(16, 25);

// A flash: a white star over a soft yellow disc.
void Flash(QPainter& p, double r) {
  QRadialGradient g(kCentre, r);
  g.setColorAt(0, QColor(255, 255, 255));
  g.setColorAt(0.7, QColor(255, 240, 150, 230));
  g.setColorAt(1, QColor(255, 200, 60, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(kCentre, r, r);
  p.setBrush(Qt::white);
  p.drawPath(Star(kCentre, 8, r * 1.1, r * 0.3, 0.2));
}

// A fireball shrinking from the burst.
void Fireball(QPainter& p, double r) {
  if (r <= 0.5) return;
  Blob(p, Star(kCentre, 9, r * 1.15, r * 0.75, r * 0.1), QColor(255, 110, 20), 0.9);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 190, 50));
  p.drawPath(Star(kCentre, 7, r * 0.8, r * 0.5, 0.5));
  p.setBrush(QColor(255, 244, 170));
  p.drawEllipse(kCentre + QPointF(-r * 0.12, -r * 0.12), r * 0.35, r * 0.35);
}

// Glass-like shards of the bonus plate thrown up and out, falling back under gravity.
void Shards(QPainter& p, double t) {
  static const QColor colours[4] = {QColor(120, 230, 255), QColor(255, 120, 200),
                                    QColor(255, 230, 80), QColor(240, 250, 255)};
  for (int k = 0; k < 9; ++k) {
    const double a = -M_PI / 2 + (k - 4) * 0.42 + (Hash01(k, 0, 5) - 0.5) * 0.3;
    const double v = 15 + Hash01(k, 1, 5) * 8;
    const QPointF q(kCentre.x() + std::cos(a) * v * t,
                    kCentre.y() + std::sin(a) * v * t + 22 * t * t);
    p.save();
    p.translate(q);
    p.rotate(k * 40 + t * 400);
    const double s = 2.6 * (1 - t * 0.5);
    QPolygonF tri({QPointF(-s, -s * 0.6), QPointF(s, -s * 0.2), QPointF(-s * 0.2, s)});
    p.setPen(InkPen(0.6));
    p.setBrush(colours[k % 4]);
    p.drawPolygon(tri);
    p.restore();
  }
}

// Twinkles around the burst as the smoke clears.
void Twinkles(QPainter& p, double t, int stage) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 250, 200));
  for (int k = 0; k < 4; ++k) {
    if ((k + stage) % 3 == 0) continue;
    const QPointF q(5 + Hash01(k, stage, 9) * 22, 8 + Hash01(k, 1, 9) * 26 - t * 6);
    p.drawPath(Sparkle(q, 2.6, 0.6));
  }
}

// One stage: flash (0-1), fireball with shards (2-8), rising smoke (6-14).
void Stage(QPainter& p, int s) {
  const double t = s / double(kStages - 1);
  if (s <= 1) return Flash(p, 7 + s * 5);
  if (s >= 6) {
    const double rise = (s - 6) / 8.0;
    DrawSmoke(p, QPointF(16, 22 - rise * 13), 7 + rise * 4, 100 + s, 0.1);
  }
  if (s <= 8) {
    Fireball(p, 10 * (1 - (s - 2) / 6.5));
    Shards(p, (s - 1) / 8.0);
  }
  if (s >= 9) Twinkles(p, t, s);
}

}  // namespace

QImage ExplosePicture() {
  const TSlotLayout& slot = SlotLayouts[SlotExplose];
  TSheet sheet(slot.PatternWidth, slot.PatternHeight, kColumns, kStages);
  for (int s = 0; s < kStages; ++s) {
    QImage img =
        RenderPattern(slot.PatternWidth, slot.PatternHeight, [&](QPainter& p) { Stage(p, s); });
    if (s >= 11) img = Dissolved(img, (s - 10) * 0.18, 300 + s);
    sheet.Put(s, img);
  }
  return sheet.Keyed(slot.KeyColour);
}

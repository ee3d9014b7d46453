#include <QConicalGradient>
#include <cmath>

#include "AssetGen.h"
#include "Paint.h"
#include "Sheet.h"
#include "platform/Surface.h"

namespace {

constexpr int kPulses = 3;
const QPointF kCentre(32, 32);

// A ring whose colour runs round from gold to white to cyan, turned a little each pulse.
void Ring(QPainter& p, double radius, double width, double turn) {
  QConicalGradient g(kCentre, turn);
  g.setColorAt(0.0, QColor(255, 210, 60));
  g.setColorAt(0.33, QColor(255, 255, 230));
  g.setColorAt(0.66, QColor(90, 220, 255));
  g.setColorAt(1.0, QColor(255, 210, 60));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(120, 80, 10), width + 1.6));
  p.drawEllipse(kCentre, radius, radius);
  p.setPen(QPen(QBrush(g), width));
  p.drawEllipse(kCentre, radius, radius);
}

// Dashes of light on an inner ring, running round with the pulse.
void Dashes(QPainter& p, double radius, int pulse) {
  QPen pen(QColor(200, 245, 255), 1.4, Qt::CustomDashLine, Qt::RoundCap);
  pen.setDashPattern({3, 5});
  pen.setDashOffset(pulse * 2.7);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(kCentre, radius, radius);
}

// Sparkles sitting on the ring, moving on between pulses.
void Sparkles(QPainter& p, double radius, int pulse) {
  p.setPen(QPen(QColor(150, 100, 0), 0.6));
  p.setBrush(QColor(255, 255, 235));
  for (int k = 0; k < 4; ++k) {
    const double a = k * M_PI / 2 + pulse * 0.5 + 0.4;
    const QPointF q(kCentre.x() + radius * std::cos(a), kCentre.y() + radius * std::sin(a));
    p.drawPath(Sparkle(q, 4.2 - (k + pulse) % 3, 1.0));
  }
}

}  // namespace

QImage InvulPicture() {
  const TSlotLayout& slot = SlotLayouts[SlotInvul];
  TSheet sheet(slot.PatternWidth, slot.PatternHeight, kPulses, kPulses);
  for (int n = 0; n < kPulses; ++n)
    sheet.Draw(n, [&](QPainter& p) {
      const double radius = 21 + n * 1.6;
      Ring(p, radius, 2.4, n * 40);
      Dashes(p, radius - 3.6, n);
      Sparkles(p, radius, n);
    });
  return sheet.Keyed(slot.KeyColour);
}

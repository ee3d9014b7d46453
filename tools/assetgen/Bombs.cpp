#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "AssetGen.h"
#include "BombArt.h"
#include "Flames.h"
#include "Paint.h"
#include "Sheet.h"
#include "platform/Surface.h"

namespace {

constexpr int kColumns = 8;
constexpr int kPatterns = 56;
constexpr int kFusePhases = 7;   // phases drawn as a whole bomb; the eighth bursts
constexpr int kFirstFlame = 28;  // the blast centre's first stage, also the last fuse phase
constexpr int kFirstArm = 32;    // flame code 8 + 24

// Fuse phase and flicker picture: the cord burns down, the shell heats, the bomb throbs.
void FuseBomb(QPainter& p, int phase, int flicker) {
  const double t = phase / double(kFusePhases);
  const double r = 10.5 + (flicker % 2 ? 0.6 : 0) + t * 0.8;
  DrawBomb(p, QPointF(14, 18.5), r, 1 - t * 0.95, t * 0.85, flicker);
}

// The bomb bursting: the first centre flame behind a white flash and flying shell pieces.
void Burst(QPainter& p) {
  DrawFlame(p, FlameCentre, 0);
  QRadialGradient flash(QPointF(16, 16), 11);
  flash.setColorAt(0, QColor(255, 255, 255));
  flash.setColorAt(0.6, QColor(255, 250, 210, 230));
  flash.setColorAt(1, QColor(255, 220, 120, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(flash);
  p.drawEllipse(QPointF(16, 16), 11, 11);
  for (int k = 0; k < 4; ++k) {
    const double a = M_PI / 4 + k * M_PI / 2;
    const QPointF c(16 + 10 * std::cos(a), 16 + 10 * std::sin(a));
    QPainterPath shard;
    shard.moveTo(c + QPointF(3 * std::cos(a + 1.6), 3 * std::sin(a + 1.6)));
    shard.lineTo(c + QPointF(4 * std::cos(a), 4 * std::sin(a)));
    shard.lineTo(c + QPointF(3 * std::cos(a - 1.6), 3 * std::sin(a - 1.6)));
    shard.closeSubpath();
    Blob(p, shard, QColor(70, 70, 86), 0.8);
  }
}

// Flame pictures 32..55 come in the order of the flame codes: left end, horizontal middle,
// right end, up end, vertical middle, down end, four stages each.
void Flame(QPainter& p, int n) {
  static const TFlamePiece pieces[6] = {FlameLeftEnd, FlameHorizontal, FlameRightEnd,
                                        FlameUpEnd,   FlameVertical,   FlameDownEnd};
  DrawFlame(p, pieces[(n - kFirstArm) / 4], (n - kFirstArm) % 4);
}

}  // namespace

QImage BombsPicture() {
  const TSlotLayout& slot = SlotLayouts[SlotBombs];
  TSheet sheet(slot.PatternWidth, slot.PatternHeight, kColumns, kPatterns);
  for (int n = 0; n < kPatterns; ++n)
    sheet.Draw(n, [&](QPainter& p) {
      if (n < kFirstFlame) return FuseBomb(p, n / 4, n % 4);
      if (n == kFirstFlame) return Burst(p);
      if (n < kFirstArm) return DrawFlame(p, FlameCentre, n - kFirstFlame);
      Flame(p, n);
    });
  return sheet.Keyed(slot.KeyColour);
}

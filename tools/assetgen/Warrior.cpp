#include <QPainterPath>
#include <cmath>

#include "AssetGen.h"
#include "Paint.h"
#include "Sheet.h"
#include "platform/Surface.h"

namespace {

constexpr int kSets = 8;     // four players, then their Monster forms
constexpr int kPerSet = 20;  // five walk frames for each of four facings
constexpr int kWalkFrames = 5;

const QColor kSteel(176, 184, 198);
const QColor kDarkSteel(84, 70, 96);
const QColor kGoldTrim(236, 186, 50);

// What one warrior picture shows.
struct TKnight {
  int Facing;     // 0 right, 1 up, 2 left, 3 down
  double Swing;   // leg swing -1..1 over the five-frame cycle
  double Bob;     // body rise in pixels
  QColor Colour;  // the player's colour
  bool Monster;   // dark armour, horns and an axe
};

QColor Armour(const TKnight& k) { return k.Monster ? kDarkSteel : kSteel; }
double Side(const TKnight& k) { return k.Facing == 2 ? -1 : 1; }
bool SideOn(const TKnight& k) { return k.Facing == 0 || k.Facing == 2; }

// One armoured leg with its boot; lift raises it, shift moves it along the walk.
void Leg(QPainter& p, const TKnight& k, double x, double lift, double shift) {
  const QRectF greave(x - 3.5 + shift, 41 - lift, 7, 10);
  p.setPen(InkPen(1.2));
  p.setBrush(LitBrush(greave, Tone(Armour(k), -0.1)));
  p.drawRoundedRect(greave, 2, 2);
  const double toe = SideOn(k) ? 2.5 * Side(k) : 0;
  Ball(p, QRectF(x - 4.5 + shift + toe, 49 - lift, 9, 5.5), Tone(Armour(k), -0.45));
}

// Both legs: side by side from the front and back, one ahead of the other from the side.
void Legs(QPainter& p, const TKnight& k) {
  if (SideOn(k)) {
    Leg(p, k, 32, 0, -4.5 * k.Swing * Side(k));
    Leg(p, k, 32, 0, 4.5 * k.Swing * Side(k));
    return;
  }
  Leg(p, k, 27.5, std::max(0.0, k.Swing) * 3, 0);
  Leg(p, k, 36.5, std::max(0.0, -k.Swing) * 3, 0);
}

// The cape seen from behind, in the player's colour.
void Cape(QPainter& p, const TKnight& k) {
  QPainterPath cape;
  cape.moveTo(23, 27 - k.Bob);
  cape.lineTo(41, 27 - k.Bob);
  cape.lineTo(44 + k.Swing, 47 - k.Bob);
  cape.quadTo(32, 50 - k.Bob, 20 - k.Swing, 47 - k.Bob);
  cape.closeSubpath();
  Blob(p, cape, Tone(k.Colour, -0.1));
}

// Breastplate and tabard: armour with a stripe of the player's colour and a gold belt.
void Torso(QPainter& p, const TKnight& k) {
  const QRectF chest(SideOn(k) ? 25 : 22.5, 27 - k.Bob, SideOn(k) ? 14 : 19, 17);
  QPainterPath plate;
  plate.addRoundedRect(chest, 6, 6);
  Blob(p, plate, Armour(k));
  if (k.Facing == 1) return Cape(p, k);
  QPainterPath tabard;
  tabard.addRect(QRectF(chest.center().x() - 4 + (SideOn(k) ? 2 * Side(k) : 0), chest.top() + 1, 8,
                        chest.height() - 1));
  p.setPen(InkPen(0.9));
  p.setBrush(LitBrush(tabard.boundingRect(), k.Colour));
  p.drawPath(tabard.intersected(plate));
  p.setBrush(kGoldTrim);
  p.drawRect(QRectF(chest.left() + 1, chest.bottom() - 6, chest.width() - 2, 2.6));
}

// Horns for the Monster form's helmet.
void Horns(QPainter& p, double bob) {
  for (int s = -1; s <= 1; s += 2) {
    QPainterPath horn;
    horn.moveTo(32 + s * 6, 18 - bob);
    horn.quadTo(32 + s * 15, 15 - bob, 32 + s * 14, 5 - bob);
    horn.quadTo(32 + s * 11, 12 - bob, 32 + s * 5, 14 - bob);
    horn.closeSubpath();
    Blob(p, horn, QColor(236, 224, 196), 1.0);
  }
}

// A plume of the player's colour over the ordinary helmet.
void Plume(QPainter& p, const TKnight& k) {
  QPainterPath plume;
  const double lean = SideOn(k) ? -5 * Side(k) : 0;
  plume.moveTo(30, 14 - k.Bob);
  plume.cubicTo(29 + lean, 6 - k.Bob, 36 + lean, 3 - k.Bob, 40 + lean * 1.4, 8 - k.Bob);
  plume.cubicTo(36 + lean, 7 - k.Bob, 34, 10 - k.Bob, 34, 14 - k.Bob);
  plume.closeSubpath();
  Blob(p, plume, k.Colour, 1.0);
}

// The helmet with its visor slit (and glowing eyes in the Monster form).
void Helmet(QPainter& p, const TKnight& k) {
  if (k.Monster) Horns(p, k.Bob);
  if (!k.Monster) Plume(p, k);
  const QRectF head(22.5, 12 - k.Bob, 19, 18);
  Ball(p, head, Armour(k), 1.3);
  Gloss(p, head, 0.6);
  if (k.Facing == 1) return;
  const double cx = SideOn(k) ? 32 + 4.5 * Side(k) : 32;
  const double w = SideOn(k) ? 9 : 14;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(24, 20, 30));
  p.drawRoundedRect(QRectF(cx - w / 2, 19 - k.Bob, w, 4), 1.5, 1.5);
  p.setBrush(k.Monster ? QColor(255, 50, 30) : QColor(120, 200, 255));
  if (SideOn(k)) {
    p.drawEllipse(QPointF(cx + 1.5 * Side(k), 21 - k.Bob), 1.3, 1.0);
  } else {
    p.drawEllipse(QPointF(cx - 3, 21 - k.Bob), 1.3, 1.0);
    p.drawEllipse(QPointF(cx + 3, 21 - k.Bob), 1.3, 1.0);
  }
  p.setPen(QPen(Tone(Armour(k), -0.5), 1));
  p.drawLine(QPointF(cx, 23.5 - k.Bob), QPointF(cx, 28 - k.Bob));
}

// The sword (or the Monster form's axe), held upright at (x, y).
void Weapon(QPainter& p, const TKnight& k, double x, double y, double tilt) {
  p.save();
  p.translate(x, y);
  p.rotate(tilt);
  QPainterPath blade;
  if (k.Monster) {
    blade.addRect(QRectF(-1.2, -20, 2.4, 24));
    QPainterPath head;
    head.moveTo(1, -19);
    head.quadTo(10, -17, 9, -9);
    head.quadTo(5, -11, 1, -11);
    head.closeSubpath();
    Blob(p, blade, QColor(110, 76, 50), 1.0);
    Blob(p, head, QColor(200, 200, 210), 1.0);
  } else {
    blade.moveTo(-1.8, -3);
    blade.lineTo(-1.8, -19);
    blade.lineTo(0, -22);
    blade.lineTo(1.8, -19);
    blade.lineTo(1.8, -3);
    blade.closeSubpath();
    Blob(p, blade, QColor(226, 232, 240), 1.0);
    p.setPen(InkPen(1.0));
    p.setBrush(kGoldTrim);
    p.drawRoundedRect(QRectF(-4.5, -3.5, 9, 2.6), 1, 1);
    p.drawRect(QRectF(-1.1, -1, 2.2, 4.5));
  }
  p.restore();
  Ball(p, QRectF(x - 3, y - 2.5, 6, 6), Tone(Armour(k), -0.2), 1.0);
}

// The kite shield with a gold rim and a cross in the player's colour.
void Shield(QPainter& p, const TKnight& k, double x, double y, double scaleX) {
  QPainterPath s;
  s.moveTo(x, y - 8);
  s.lineTo(x + 6 * scaleX, y - 6);
  s.quadTo(x + 6 * scaleX, y + 5, x, y + 10);
  s.quadTo(x - 6 * scaleX, y + 5, x - 6 * scaleX, y - 6);
  s.closeSubpath();
  p.setPen(QPen(kGoldTrim, 2.2));
  p.setBrush(LitBrush(s.boundingRect(), k.Colour));
  p.drawPath(s);
  p.setPen(InkPen(0.9));
  p.setBrush(Qt::NoBrush);
  p.drawPath(s);
  p.setPen(QPen(Tone(k.Colour, 0.6), 1.6));
  p.drawLine(QPointF(x, y - 5), QPointF(x, y + 6));
  p.drawLine(QPointF(x - 3.5 * scaleX, y - 1.5), QPointF(x + 3.5 * scaleX, y - 1.5));
}

// The whole figure, back to front: what the body hides is drawn first.
void DrawKnight(QPainter& p, const TKnight& k) {
  const double arm = k.Swing * 2;
  if (k.Facing == 1) {
    Weapon(p, k, 45, 36 - k.Bob - arm, 8);
    Shield(p, k, 20, 36 - k.Bob + arm, 1);
  }
  if (SideOn(k)) Shield(p, k, 32 - 8 * Side(k), 35 - k.Bob, 0.7);
  Legs(p, k);
  Torso(p, k);
  Helmet(p, k);
  if (SideOn(k)) Weapon(p, k, 32 + 8 * Side(k), 37 - k.Bob + arm, 20 * Side(k));
  if (k.Facing == 3) {
    Shield(p, k, 19.5, 37 - k.Bob + arm, 1);
    Weapon(p, k, 45, 37 - k.Bob - arm, 8);
  }
}

}  // namespace

QImage WarriorPicture() {
  const TSlotLayout& slot = SlotLayouts[SlotWarrior];
  TSheet sheet(slot.PatternWidth, slot.PatternHeight, kPerSet, kSets * kPerSet);
  for (int n = 0; n < kSets * kPerSet; ++n) {
    const int frame = n % kWalkFrames;
    const double phase = 2 * M_PI * frame / kWalkFrames;
    const TKnight k{(n % kPerSet) / kWalkFrames, std::sin(phase), std::fabs(std::sin(phase)) * 1.2,
                    PlayerColour((n / kPerSet) % 4), n >= 4 * kPerSet};
    sheet.Draw(n, [&](QPainter& p) { DrawKnight(p, k); });
  }
  return sheet.Keyed(slot.KeyColour);
}

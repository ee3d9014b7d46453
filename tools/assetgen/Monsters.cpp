/*
 * Draws the monster sheet, one row of eleven patterns for each entry of the look table. Walking
 * frames are drawn straight into the sheet, while the death frames are built by image effects from
 * one still of the creature, its first walking pose. The finished sheet is returned keyed with the
 * slot's colour.
 */
#include <QTransform>

#include "AssetGen.h"
#include "Creatures.h"
#include "Effects.h"
#include "Sheet.h"
#include "Smoke.h"
#include "platform/Surface.h"

namespace {

constexpr int kLooks = 15;
constexpr int kFramesPerLook = 11;  // four walking, seven dying
constexpr int kWalkFrames = 4;

// The fifteen looks: a kind and its colour.
struct TLook {
  TCreature Kind;
  QColor Colour;
};
// The order fixes the layout: entry n fills patterns n * 11 to n * 11 + 10, so entry 8 starts at
// 88. The last seven entries repeat the first seven kinds in other colours.
const TLook kLookTable[kLooks] = {{Slime, QColor(90, 200, 60)},   {Spook, QColor(236, 240, 255)},
                                  {Bat, QColor(130, 70, 170)},    {Eyeball, QColor(220, 50, 40)},
                                  {Spider, QColor(70, 64, 80)},   {Fuzzball, QColor(240, 140, 40)},
                                  {Robot, QColor(160, 170, 186)}, {Pumpkin, QColor(240, 130, 30)},
                                  {Slime, QColor(60, 140, 240)},  {Spook, QColor(150, 240, 180)},
                                  {Bat, QColor(150, 96, 60)},     {Eyeball, QColor(40, 170, 220)},
                                  {Spider, QColor(190, 40, 40)},  {Fuzzball, QColor(240, 110, 190)},
                                  {Robot, QColor(230, 190, 60)}};

// The look squashed towards the ground by factor s (1 = unchanged).
QImage Squashed(const QImage& img, double s) {
  return RenderPattern(32, 32, [&](QPainter& p) {
    // Scaling about (16, 30) holds the ground line still while the body spreads: s = 0.5 halves
    // the height and widens it 1.3 times.
    p.translate(16, 30);
    p.scale(1 + (1 - s) * 0.6, s);
    p.translate(-16, -30);
    p.drawImage(0, 0, img);
  });
}

// A smoke cloud over what is left of the monster, growing and thinning.
QImage SmokeOver(const QImage& rest, double r, double thin, int seed) {
  QImage img = RenderPattern(32, 32, [&](QPainter& p) {
    p.drawImage(0, 0, rest);
    // The centre climbs as the cloud grows: y is 17.6 for r = 6 and 15.6 for r = 11.
    DrawSmoke(p, QPointF(16, 20 - r * 0.4), r, seed, 0.15);
  });
  return thin > 0 ? Dissolved(img, thin, seed) : img;
}

// Death frames 4..10: a white flash, a red squash, then dissolving into smoke.
QImage DeathFrame(const QImage& alive, int d, int seed) {
  switch (d) {
    case 0:
      return Tinted(alive, Qt::white, 0.7);
    case 1:
      return Tinted(Squashed(alive, 0.8), QColor(255, 60, 40), 0.45);
    case 2:
      return Dissolved(Tinted(Squashed(alive, 0.6), QColor(255, 140, 60), 0.4), 0.3, seed);
    case 3:
      return SmokeOver(Dissolved(Squashed(alive, 0.5), 0.6, seed), 6, 0, seed);
    case 4:
      // From here on the null image draws nothing, so the smoke stands alone.
      return SmokeOver(QImage(), 8.5, 0.15, seed);
    case 5:
      return SmokeOver(QImage(), 10, 0.45, seed);
    default:
      return SmokeOver(QImage(), 11, 0.75, seed);
  }
}

}  // namespace

QImage MonstersPicture() {
  const TSlotLayout& slot = SlotLayouts[SlotMonsters];
  TSheet sheet(slot.PatternWidth, slot.PatternHeight, kFramesPerLook, kLooks * kFramesPerLook);
  for (int look = 0; look < kLooks; ++look) {
    const TLook& l = kLookTable[look];
    const int base = look * kFramesPerLook;
    for (int f = 0; f < kWalkFrames; ++f)
      sheet.Draw(base + f, [&](QPainter& p) { DrawCreature(p, l.Kind, l.Colour, f); });
    const QImage alive =
        RenderPattern(32, 32, [&](QPainter& p) { DrawCreature(p, l.Kind, l.Colour, 0); });
    // d runs from 0 to 6 and fills columns 4 to 10.
    for (int d = 0; d < kFramesPerLook - kWalkFrames; ++d)
      sheet.Put(base + kWalkFrames + d, DeathFrame(alive, d, look * 17 + d));
  }
  return sheet.Keyed(slot.KeyColour);
}

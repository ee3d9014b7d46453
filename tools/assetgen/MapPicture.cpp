#include <algorithm>

#include "AssetGen.h"
#include "BonusIcons.h"
#include "Sheet.h"
#include "TileSet.h"
#include "platform/Surface.h"

namespace {

// Thirteen patterns to a row put tile-set variant v on row 4 + v, one column per terrain code.
constexpr int kColumns = 13;
constexpr int kPatterns = 182;
constexpr int kFirstBonus = 26, kBlinkOffset = 13, kFirstTerrain = 52;

// How far each of the seven burning stages has gone: char, fire height, broken state.
struct TBurnStage {
  double Burnt, Fire;
  int Broken;
};
const TBurnStage kBurn[7] = {{0.1, 0.32, 0},  {0.25, 0.58, 0}, {0.45, 0.86, 0}, {0.65, 1.0, 1},
                             {0.85, 0.78, 1}, {1.0, 0.46, 2},  {1.0, 0.0, 3}};

// The ash of a burnt-out crate with a few embers still glowing.
void Embers(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 64, 62, 200));
  p.drawEllipse(QRectF(5, 19, 22, 9));
  p.setBrush(QColor(40, 34, 32, 220));
  p.drawEllipse(QRectF(9, 21, 13, 5));
  const QPointF glow[] = {{11, 23}, {16, 22}, {20, 24.5}, {14, 25.5}, {23, 22.5}};
  for (QPointF q : glow) {
    p.setBrush(QColor(255, 100, 20, 160));
    p.drawEllipse(q, 1.8, 1.4);
    p.setBrush(QColor(255, 210, 90));
    p.drawEllipse(q, 0.7, 0.6);
  }
}

// The terrain picture k (terrain code 52 + k) of variant v, drawn over its floor.
void Terrain(QPainter& p, int v, int k) {
  p.drawImage(0, 0, FloorTile(v));
  if (k == 0) return DrawPillar(p, v);
  if (k == 1 || k == 2) {
    DrawCrate(p, v, 0, 0);
    if (k == 2) DrawHiddenMark(p);
    return;
  }
  if (k < 3 || k > 9) return;
  const TBurnStage& s = kBurn[k - 3];
  if (s.Broken == 3) return Embers(p);
  DrawCrate(p, v, s.Burnt, s.Broken);
  DrawFire(p, s.Fire, k * 13 + v);
}

// The colour grading of the three map pictures: classic, brighter, darker.
QRgb GradePixel(QRgb px, int style) {
  QColor c = QColor::fromRgb(px);
  float h, s, v;
  c.getHsvF(&h, &s, &v);
  if (style == 1) {
    s = std::min(1.0f, s * 1.22f);
    v = std::min(1.0f, v * 1.06f + 0.06f);
  } else if (style == 2) {
    v = v * 0.8f;
    s = std::min(1.0f, s * 1.05f);
  }
  c = QColor::fromHsvF(h < 0 ? 0 : h, s, v);
  if (style == 2) c = QColor(c.red() * 9 / 10, c.green() * 9 / 10, std::min(255, c.blue() + 14));
  return c.rgb();
}

QImage Graded(const QImage& img, int style) {
  if (style == 0) return img;
  QImage out = img.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < out.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) row[x] = GradePixel(row[x], style);
  }
  return out;
}

}  // namespace

QImage MapPicture(int style) {
  const TSlotLayout& slot = SlotLayouts[SlotMap];
  TSheet sheet(slot.PatternWidth, slot.PatternHeight, kColumns, kPatterns);
  for (int n = 0; n < kPatterns; ++n)
    sheet.Draw(n, [&](QPainter& p) {
      if (n >= kFirstTerrain) return Terrain(p, (n - kFirstTerrain) / 13, (n - kFirstTerrain) % 13);
      p.drawImage(0, 0, FloorTile(2));
      const int bonus = n - kFirstBonus, blink = n - kFirstBonus - kBlinkOffset;
      if (bonus >= 0 && bonus < 12) DrawBonus(p, bonus, false);
      if (blink >= 0 && blink < 12) DrawBonus(p, blink, true);
    });
  return Graded(sheet.Opaque(), style);
}

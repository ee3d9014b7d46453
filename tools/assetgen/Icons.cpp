// The menu icon: player 1 facing the viewer with a lit bomb, on the arena's floor.
#include "Icons.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <stdexcept>

#include "platform/Surface.h"

namespace {
constexpr int FacingDown = 3;  // direction code of a player looking at the viewer
constexpr int FloorTile = 62;  // terrain code of floor, also its pattern in map.bmp

// Pattern n of a slot's picture, cut row by row, with the slot's key colour made clear.
QImage Pattern(const QString& pictures, int slot, int n) {
  const TSlotLayout& s = SlotLayouts[slot];
  QImage picture(pictures + "/" + s.File);
  if (picture.isNull()) throw std::runtime_error(std::string("cannot read ") + s.File);
  int columns = picture.width() / s.PatternWidth;
  QImage p = picture
                 .copy((n % columns) * s.PatternWidth, (n / columns) * s.PatternHeight,
                       s.PatternWidth, s.PatternHeight)
                 .convertToFormat(QImage::Format_ARGB32);
  if (!s.Transparent) return p;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x)
      if ((p.pixel(x, y) & 0xFFFFFF) == s.KeyColour) p.setPixel(x, y, 0);
  return p;
}

// The icon at its largest size; the smaller ones are scaled from it.
QImage DrawIcon(const QString& pictures) {
  constexpr int Size = 256;
  QImage icon(Size, Size, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath plate;
  plate.addRoundedRect(QRectF(8, 8, Size - 16, Size - 16), 40, 40);
  p.setClipPath(plate);
  p.drawImage(QRect(0, 0, Size, Size), Pattern(pictures, SlotMap, FloorTile));
  p.setClipping(false);
  p.setPen(QPen(QColor(16, 16, 16), 8));
  p.drawPath(plate);
  // Pixel art keeps its crisp edges when enlarged.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(QRect(24, 20, 176, 176), Pattern(pictures, SlotPlayers, FacingDown * 5));
  p.drawImage(QRect(136, 128, 104, 104), Pattern(pictures, SlotBombs, 0));
  return icon;
}
}  // namespace

void WriteIcons(const QString& pictures, const QString& out, const QString& name) {
  const QImage big = DrawIcon(pictures);
  for (int size : IconSizes) {
    QString dir = out + QString("/hicolor/%1x%1/apps").arg(size);
    QImage icon = big.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!QDir().mkpath(dir) || !icon.save(dir + "/" + name + ".png"))
      throw std::runtime_error("cannot write the icons into " + dir.toStdString());
  }
}

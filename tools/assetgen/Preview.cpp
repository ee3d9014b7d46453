/*
 * Composes two pictures for checking assets by eye and throws std::runtime_error when one cannot
 * be saved. WriteContactSheet works on an image already in memory and lays its patterns out in
 * numbered cells. WriteMockArena reads finished files back through Load, cuts patterns out with
 * Pattern and paints in layers, so later draws cover earlier ones.
 */
#include "Preview.h"

#include <QPainter>
#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kGap = 14;
constexpr int kMaxColumns = 10;

// The key colour shown as magenta so that it stands out from dark outlines.
QImage ShowKey(const QImage& picture, bool transparent, unsigned key) {
  // The loop below reads pixels as QRgb, which needs 32 bits each. Only the pixel is masked there,
  // so key must have a zero top byte to match.
  QImage out = picture.convertToFormat(QImage::Format_RGB32);
  if (!transparent) return out;
  for (int y = 0; y < out.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      if ((row[x] & 0xFFFFFFu) == key) row[x] = qRgb(255, 0, 255);
  }
  return out;
}

// Loads one picture of the output folder, failing loudly when it is missing.
QImage Load(const QString& dir, const QString& file) {
  QImage img(dir + "/" + file);
  if (img.isNull()) throw std::runtime_error("cannot read " + (dir + "/" + file).toStdString());
  // Pattern clears pixels to zero alpha, which needs a format with an alpha channel.
  return img.convertToFormat(QImage::Format_ARGB32);
}

// Pattern n of a picture with its key colour made transparent.
QImage Pattern(const QImage& pic, int w, int h, int n, QRgb key) {
  // Patterns count row by row: with 20 columns, n = 66 is column 6 of row 3.
  const int cols = pic.width() / w;
  QImage out = pic.copy((n % cols) * w, (n / cols) * h, w, h);
  for (int y = 0; y < h; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < w; ++x)
      if ((row[x] & 0xFFFFFFu) == (key & 0xFFFFFFu)) row[x] = 0;
  }
  return out;
}

}  // namespace

void WriteContactSheet(const QImage& picture, int pw, int ph, bool transparent, unsigned key,
                       const QString& path) {
  const QImage shown = ShowKey(picture, transparent, key);
  const int cols = picture.width() / pw, count = cols * (picture.height() / ph);
  // Wide pictures are rewrapped: 160 patterns of 32 x 32 in 20 columns become 16 rows of 10, each
  // enlarged to 96 x 96.
  const int zoom = pw >= 64 ? 2 : 3, perRow = std::min(cols, kMaxColumns);
  const int rows = (count + perRow - 1) / perRow;
  QImage sheet(perRow * (pw * zoom + 4) + 4, rows * (ph * zoom + kGap) + 4, QImage::Format_RGB32);
  sheet.fill(QColor(60, 60, 70));
  QPainter p(&sheet);
  p.setPen(Qt::white);
  p.setFont(QFont("DejaVu Sans", 7));
  for (int n = 0; n < count; ++n) {
    const int x = 4 + (n % perRow) * (pw * zoom + 4), y = 4 + (n / perRow) * (ph * zoom + kGap);
    p.drawText(x, y + 9, QString::number(n));
    // Source cells use cols and target cells perRow, so the number shown stays the pattern's index
    // in the picture.
    p.drawImage(QRect(x, y + kGap - 2, pw * zoom, ph * zoom),
                shown.copy((n % cols) * pw, (n / cols) * ph, pw, ph));
  }
  if (!sheet.save(path)) throw std::runtime_error("cannot write " + path.toStdString());
}

// A 9 x 7 arena with woods, bonuses, a bomb, a blast, monsters and players in it.
void WriteMockArena(const QString& dir, const QString& mapFile, int variant, const QString& path) {
  const QImage map = Load(dir, mapFile), bombs = Load(dir, "bombfir2.bmp");
  const QImage players = Load(dir, "players.bmp"), monsters = Load(dir, "monsters1.bmp");
  const QImage warrior = Load(dir, "warrior.bmp"), invul = Load(dir, "invul.bmp");
  const QImage explose = Load(dir, "explose.bmp");
  QImage scene(9 * 32, 7 * 32, QImage::Format_ARGB32);
  QPainter p(&scene);
  // Each row of the map holds 13 tiles and base is a multiple of 13, so code is the column and 4 +
  // variant the row.
  const int base = 52 + 13 * variant;
  static const char* layout[7] = {"..w.wwb..", ".#w#.#w#.", "w.hwf.e.w", ".#.#b#s#.",
                                  "..wBBBw..", ".#w#c#.#.", "...w.w.w."};
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) {
      const char c = layout[y][x];
      const int code = c == '#' ? 0 : c == 'w' ? 1 : c == 'h' ? 2 : c == 'f' ? 5 : 10;
      p.drawImage(x * 32, y * 32,
                  map.copy(((base + code) % 13) * 32, ((base + code) / 13) * 32, 32, 32));
      if (c == 'b') p.drawImage(x * 32, y * 32, map.copy(((x + y) % 12) * 32, 64, 32, 32));
      // The pattern is 41 high, so raising it by 9 rests its bottom on the cell's lower edge.
      if (c == 'e') p.drawImage(x * 32, y * 32 - 9, Pattern(explose, 32, 41, 6, 0));
      if (c == 's') p.drawImage(x * 32, y * 32, Pattern(bombs, 32, 32, 9, 0));
    }
  // Cell column, cell row and pattern number in bombs; the cross is centred on cell (4, 4).
  static const int blast[][3] = {{4, 4, 29}, {3, 4, 37}, {2, 4, 33}, {5, 4, 37}, {6, 4, 41},
                                 {4, 3, 49}, {4, 2, 45}, {4, 5, 49}, {4, 6, 53}};
  for (const auto& b : blast) p.drawImage(b[0] * 32, b[1] * 32, Pattern(bombs, 32, 32, b[2], 0));
  p.drawImage(0, 0, Pattern(players, 32, 32, 16, 0));
  p.drawImage(8 * 32, 6 * 32, Pattern(players, 32, 32, 60 + 6, 0));
  p.drawImage(0, 6 * 32, Pattern(players, 32, 32, 20 + 9, 0));
  // A 64-pixel figure is centred on cell (7, 1) by moving it back 16 pixels each way; invul goes
  // over it at the same spot.
  p.drawImage(7 * 32 - 16, 0 - 16 + 32, Pattern(warrior, 64, 64, 40 + 7, 0x0F0000));
  p.drawImage(7 * 32 - 16, 0 - 16 + 32, Pattern(invul, 64, 64, 1, 0));
  p.drawImage(6 * 32, 2 * 32, Pattern(monsters, 32, 32, 11 * 3 + 1, 0));
  p.drawImage(2 * 32, 6 * 32, Pattern(monsters, 32, 32, 11 * 8 + 2, 0));
  p.drawImage(8 * 32, 3 * 32, Pattern(players, 32, 32, 80 + 45 + 1, 0));
  p.end();
  if (!scene.scaled(scene.size() * 2).save(path))
    throw std::runtime_error("cannot write " + path.toStdString());
}

#pragma once
#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>

// A drawing step that paints one pattern with its origin at the pattern's top-left corner.
using TPaint = std::function<void(QPainter&)>;

// A picture cut into equal patterns, numbered row by row, drawn on a transparent canvas.
class TSheet {
 public:
  TSheet(int patternWidth, int patternHeight, int columns, int count);

  int PatternWidth() const { return w_; }
  int PatternHeight() const { return h_; }
  int Count() const { return count_; }
  // Paints pattern n with an antialiased painter clipped to it.
  void Draw(int n, const TPaint& paint);
  // Puts a finished pattern image (pattern-sized) in place of pattern n.
  void Put(int n, const QImage& pattern);
  // The canvas as drawn, transparent where nothing was painted.
  const QImage& Canvas() const { return canvas_; }
  // The sprite picture: undrawn pixels become the key colour, no drawn pixel keeps it.
  QImage Keyed(QRgb key) const;
  // The opaque picture, for tile sets.
  QImage Opaque() const;

 private:
  int w_, h_, columns_, count_;
  QImage canvas_;
};

// A fresh transparent image of one pattern painted by `paint`.
QImage RenderPattern(int width, int height, const TPaint& paint);

// Writes a picture as a 24-bit BMP file; throws std::runtime_error when it cannot.
void SaveBmp(const QImage& picture, const QString& path);

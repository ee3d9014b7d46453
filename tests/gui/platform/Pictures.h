#pragma once
// Small test pictures written as BMP files into a temporary folder.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <string>

// The colour of pixel (px, py) of pattern n: each pattern and each place in it differ, and
// none is black or the warrior key colour.
inline QRgb PatternPixel(int n, int px, int py) { return qRgb(40 + 9 * n, 3 * px, 3 * py); }

class TPictureFolder {
 public:
  // A picture of columns x rows patterns of w x h pixels, plus `extra` pixels of margin to
  // the right and below that hold no whole pattern. Pixels listed as holes get `hole`.
  std::string Write(const QString& name, int columns, int rows, int w, int h, int extra = 0,
                    QRgb hole = qRgb(0, 0, 0), int holeX = -1, int holeY = -1) {
    QImage picture(columns * w + extra, rows * h + extra, QImage::Format_RGB32);
    picture.fill(qRgb(200, 200, 200));
    for (int n = 0; n < columns * rows; ++n)
      for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
          picture.setPixel((n % columns) * w + px, (n / columns) * h + py,
                           px == holeX && py == holeY ? hole : PatternPixel(n, px, py));
    return Save(name, picture);
  }
  // Writes raw bytes under a picture's name.
  std::string WriteBytes(const QString& name, const QByteArray& bytes) {
    QFile file(dir_.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName().toStdString();
  }
  // Saves a picture as BMP and gives its path.
  std::string Save(const QString& name, const QImage& picture) {
    QString path = dir_.filePath(name);
    picture.save(path, "BMP");
    return path.toStdString();
  }
  std::string PathOf(const QString& name) const { return dir_.filePath(name).toStdString(); }

 private:
  QTemporaryDir dir_;
};

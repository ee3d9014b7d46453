#pragma once
// Texts of the canvas rendered once into small transparent images: the game writes the same
// few texts (power letters, scores, the counter) every frame.
#include <QFont>
#include <QImage>
#include <QPoint>
#include <string>
#include <unordered_map>

#include "platform/Surface.h"

// The Qt font of a canvas font: a plain sans near the old dialog font, unsmoothed, so that
// every pixel of a letter has exactly the text colour.
QFont CanvasQFont(const TCanvasFont& font);
// The pen colour of a text colour.
QColor TextColourOf(TTextColour colour);

class TTextImages {
 public:
  struct TTextImage {
    QImage Image;   // premultiplied ARGB32, transparent around the letters
    QPoint Offset;  // the image's top-left corner from the text's top-left corner
  };
  // The image of `bytes` (code page 1251) in `font`.
  const TTextImage& Get(const std::string& bytes, const TCanvasFont& font);

 private:
  static constexpr size_t MaxKept = 256;  // more texts than a frame writes
  std::unordered_map<std::string, TTextImage> kept_;
};

#include "platform/qt/TextImages.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/qt/Cp1251.h"

namespace {
// Pixels of a point size on the 96-dpi screens the game's fonts were laid out for.
int PixelsOf(int points) { return (points * 96 + 36) / 72; }

// Draws a text into a fresh image that holds all its ink and its whole line.
TTextImages::TTextImage Render(const std::string& bytes, const TCanvasFont& font) {
  QFont qfont = CanvasQFont(font);
  QFontMetrics metrics(qfont);
  QString text = FromCp1251(bytes);
  QRect line(0, -metrics.ascent(), metrics.horizontalAdvance(text), metrics.height());
  QRect area = metrics.boundingRect(text).united(line).adjusted(-2, -2, 2, 2);
  TTextImages::TTextImage out{QImage(area.size(), QImage::Format_ARGB32_Premultiplied),
                              QPoint(area.left(), area.top() + metrics.ascent())};
  out.Image.fill(Qt::transparent);
  QPainter painter(&out.Image);
  painter.setFont(qfont);
  painter.setPen(TextColourOf(font.Colour));
  painter.drawText(-area.left(), -area.top(), text);
  return out;
}

// The key of a text in a font.
std::string KeyOf(const std::string& bytes, const TCanvasFont& font) {
  std::string key = bytes;
  key += '\0';
  key += static_cast<char>(font.Colour);
  key += static_cast<char>(font.Bold);
  key += std::to_string(font.Size);
  return key;
}
}  // namespace

QFont CanvasQFont(const TCanvasFont& font) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
  f.setPixelSize(PixelsOf(font.Size > 0 ? font.Size : 1));
  f.setBold(font.Bold);
  return f;
}

QColor TextColourOf(TTextColour colour) {
  return colour == TTextColour::Red ? QColor(255, 0, 0) : QColor(0, 255, 0);
}

const TTextImages::TTextImage& TTextImages::Get(const std::string& bytes, const TCanvasFont& font) {
  std::string key = KeyOf(bytes, font);
  auto found = kept_.find(key);
  if (found != kept_.end()) return found->second;
  if (kept_.size() >= MaxKept) kept_.clear();
  return kept_.emplace(std::move(key), Render(bytes, font)).first->second;
}

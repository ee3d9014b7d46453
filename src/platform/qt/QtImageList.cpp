#include "platform/qt/QtImageList.h"

#include <QFileInfo>
#include <QImageReader>
#include <stdexcept>

namespace {
// The slot's own layout, or null for a number outside the seven slots.
const TSlotLayout* LayoutOf(int slot) {
  return slot >= 0 && slot < SlotCount ? &SlotLayouts[slot] : nullptr;
}

// The loader's complaint about one file, in the words the error box shows.
std::runtime_error LoadError(const std::string& file, const char* reason) {
  return std::runtime_error("Cannot load picture \"" + file + "\": " + reason);
}

// Reads a picture file; throws with the reason when it is missing or unreadable.
QImage ReadPicture(const std::string& file) {
  QString name = QString::fromStdString(file);
  if (!QFileInfo(name).isFile()) throw LoadError(file, "file not found");
  QImageReader reader(name);
  reader.setDecideFormatFromContent(true);
  QImage picture = reader.read();
  if (picture.isNull()) throw LoadError(file, "not a readable picture");
  return picture;
}

// The picture in the form the slot draws: opaque RGB32, or premultiplied ARGB32 whose
// key-colour pixels are fully transparent.
QImage SheetOf(const QImage& picture, const TSlotLayout& layout) {
  QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  if (!layout.Transparent) return rgb;
  QImage sheet = rgb.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < sheet.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(sheet.scanLine(y));
    for (int x = 0; x < sheet.width(); ++x)
      if ((line[x] & 0xFFFFFFu) == layout.KeyColour) line[x] = 0;
  }
  return sheet;
}
}  // namespace

void TQtImageList::LoadPicture(int slot, const std::string& file) {
  if (!LayoutOf(slot)) throw LoadError(file, "no such picture slot");
  pictures_[slot] = ReadPicture(file);
}

void TQtImageList::Rebuild(int slot) {
  const TSlotLayout* layout = LayoutOf(slot);
  if (!layout) return;
  ++generation_;
  TPatterns& p = patterns_[slot];
  p = TPatterns{};
  const QImage& picture = pictures_[slot];
  if (picture.isNull()) return;
  p.Columns = picture.width() / layout->PatternWidth;
  p.Count = p.Columns * (picture.height() / layout->PatternHeight);
  p.Sheet = SheetOf(picture, *layout);
  p.Opaque = !layout->Transparent;
}

const TQtImageList::TPatterns& TQtImageList::Patterns(int slot) const {
  static const TPatterns none;
  return LayoutOf(slot) ? patterns_[slot] : none;
}

QRect TQtImageList::PatternRect(int slot, int pattern) const {
  const TPatterns& p = Patterns(slot);
  if (pattern < 0 || pattern >= p.Count) return {};
  const TSlotLayout& layout = SlotLayouts[slot];
  return {(pattern % p.Columns) * layout.PatternWidth, (pattern / p.Columns) * layout.PatternHeight,
          layout.PatternWidth, layout.PatternHeight};
}

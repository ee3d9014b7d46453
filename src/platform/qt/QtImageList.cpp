#include "platform/qt/QtImageList.h"

#include <QFileInfo>
#include <QImageReader>
#include <stdexcept>
#include <utility>

namespace {
// The slot's own layout, or null for a number outside the seven slots.
const TSlotLayout* LayoutOf(int slot) {
  return slot >= 0 && slot < SlotCount ? &SlotLayouts[slot] : nullptr;
}

// The loader's complaint about one file, in the words the error box shows.
std::runtime_error LoadError(const std::string& file, const char* reason) {
  return std::runtime_error("Cannot load picture \"" + file + "\": " + reason);
}

// The file's name, size and time of change; throws when it is no file.
TQtImageList::TFileStamp StampOf(const std::string& file) {
  const QFileInfo info(QString::fromStdString(file));
  if (!info.isFile()) throw LoadError(file, "file not found");
  return {info.absoluteFilePath(), info.size(), info.lastModified()};
}

// Reads a picture file; throws with the reason when it is unreadable.
QImage ReadPicture(const std::string& file) {
  QImageReader reader(QString::fromStdString(file));
  reader.setDecideFormatFromContent(true);
  QImage picture = reader.read();
  if (picture.isNull()) throw LoadError(file, "not a readable picture");
  return picture;
}

// The patterns of a picture in the form the slot draws: the opaque picture as RGB32, or the
// transparent one's pixels other than the key colour, after which the picture goes.
TQtImageList::TPatterns PatternsOf(QImage picture, const TSlotLayout& layout) {
  TQtImageList::TPatterns p;
  picture.convertTo(QImage::Format_RGB32);
  p.Columns = picture.width() / layout.PatternWidth;
  p.Count = p.Columns * (picture.height() / layout.PatternHeight);
  p.Opaque = !layout.Transparent;
  if (p.Opaque)
    p.Sheet = std::move(picture);
  else
    p.Runs = TSpriteRuns(picture, layout.PatternWidth, layout.PatternHeight, p.Columns, p.Count,
                         layout.KeyColour);
  return p;
}
}  // namespace

// The picture becomes its slot's patterns at once, the only copy kept; the same file unchanged
// since it was last read (a new round's tiles) is not read again.
void TQtImageList::LoadPicture(int slot, const std::string& file) {
  const TSlotLayout* layout = LayoutOf(slot);
  if (!layout) throw LoadError(file, "no such picture slot");
  TFileStamp stamp = StampOf(file);
  if (stamp == stamps_[slot]) return;  // that file is drawn, or waits for the rebuild
  pending_[slot] = PatternsOf(ReadPicture(file), *layout);
  loaded_[slot] = true;
  stamps_[slot] = std::move(stamp);
}

// Only a picture loaded since the last rebuild changes what the slot draws.
void TQtImageList::Rebuild(int slot) {
  const TSlotLayout* layout = LayoutOf(slot);
  if (!layout || !loaded_[slot]) return;
  ++generation_;
  patterns_[slot] = std::move(pending_[slot]);
  pending_[slot] = TPatterns();
  loaded_[slot] = false;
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

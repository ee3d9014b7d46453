#include "BonusCuts.h"

#include <QImage>
#include <stdexcept>

#include "platform/Surface.h"

namespace {
// The twelve bonuses by their pattern in a map picture (26 on), named as the game names them.
const char* const kBonuses[] = {"power",   "bomb",   "trigger", "speed",   "bomblive",  "bombclip",
                                "godmode", "freeze", "noclip",  "showmap", "multibomb", "monster"};
constexpr int kFirstBonus = 26;
constexpr int kZoom = 2;  // icons are shown twice their size, pixels kept square
}  // namespace

void WriteBonusIcons(const QString& mapPicture, const QString& dir) {
  const QImage picture(mapPicture);
  if (picture.isNull()) throw std::runtime_error("cannot read " + mapPicture.toStdString());
  const TSlotLayout& slot = SlotLayouts[SlotMap];
  const int columns = picture.width() / slot.PatternWidth;
  for (int i = 0; i < 12; ++i) {
    const int n = kFirstBonus + i;
    const QImage icon =
        picture.copy((n % columns) * slot.PatternWidth, (n / columns) * slot.PatternHeight,
                     slot.PatternWidth, slot.PatternHeight);
    const QString path = dir + "/" + kBonuses[i] + ".png";
    if (!icon.scaled(icon.size() * kZoom).save(path))
      throw std::runtime_error("cannot write " + path.toStdString());
  }
}

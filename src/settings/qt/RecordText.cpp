#include "settings/qt/RecordText.h"

#include <QHash>

namespace {
// Each character of the code page and its byte, read off the page's own decoding.
QHash<char16_t, char> BuildByteOf() {
  QHash<char16_t, char> byteOf;
  for (int b = 0; b < 256; ++b) {
    const char16_t c = FromCp1251(std::string(1, static_cast<char>(b))).at(0).unicode();
    byteOf.insert(c, static_cast<char>(b));
  }
  return byteOf;
}
}  // namespace

// Names are cut by bytes later, so every character must become exactly one byte.
std::string ToRecordText(const QString& text) {
  static const QHash<char16_t, char> byteOf = BuildByteOf();
  std::string bytes;
  bytes.reserve(static_cast<size_t>(text.size()));
  for (QChar c : text) bytes.push_back(byteOf.value(c.unicode(), '?'));
  return bytes;
}

#include "settings/qt/RecordText.h"

#include "settings/CodePage.h"

QString FromRecordText(const std::string& bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char b : bytes) text.append(QChar(Cp1251ToUnicode(static_cast<uint8_t>(b))));
  return text;
}

std::string ToRecordText(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(text.size()));
  for (QChar c : text) {
    const int b = UnicodeToCp1251(c.unicode());
    bytes.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return bytes;
}

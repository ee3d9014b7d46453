// Typed names reach the record as code page 1251 bytes and come back the same.
#include "settings/qt/RecordText.h"

#include <gtest/gtest.h>

TEST(RecordText, EveryByteComesBackAndForeignCharactersBecomeQuestionMarks) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(ToRecordText(FromCp1251(byte)), byte) << b;
  }
  EXPECT_EQ(ToRecordText(QString::fromUtf8("Ёжик")), "\xA8\xE6\xE8\xEA");
  EXPECT_EQ(ToRecordText(QString::fromUtf8("a\u4E00b")), "a?b");
}

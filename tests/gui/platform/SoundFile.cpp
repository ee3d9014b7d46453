// The extras file's master volume: what it says, held in range, and 1 when it says nothing.
#include "settings/qt/SoundFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {
TEST(SoundFile, ReadsTheMasterVolumeInPerCent) {
  struct TCase {
    const char* Text;  // the file; null: no file
    float Volume;
  };
  const TCase cases[] = {
      {nullptr, 1},
      {"[Sound]\nVolume=80\n", 0.8f},
      {"[Sound]\nVolume= 0\n", 0},
      {"[Sound]\nVolume=150\n", 1},
      {"[Sound]\nVolume=-5\n", 0},
      {"[Sound]\nVolume=loud\n", 1},
      {"[Sound]\n", 1},
      {"[Other]\nVolume=30\n", 1},
      {"\x01\x02\xff garbage [[[ =\n", 1},
  };
  for (const TCase& c : cases) {
    QTemporaryDir dir;
    const QString path = dir.filePath(SoundFileName);
    if (c.Text) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.Text);
    }
    EXPECT_FLOAT_EQ(ReadSoundVolume(path), c.Volume) << (c.Text ? c.Text : "(no file)");
  }
}
}  // namespace

// Our own extras file beside fulm.ini: read by every load of the options, written by OK.
#include <QCheckBox>
#include <QPushButton>
#include <fstream>

#include "OptionsFixture.h"
#include "settings/qt/ExtrasFile.h"

namespace {
using ExtrasFile = OptionsFixture;

// A value that is missing, not a number or out of its range keeps its default; the others
// are taken as written.
TEST_F(ExtrasFile, EachValueOutsideItsRangeKeepsItsDefault) {
  struct TCase {
    const char* Text;  // nullptr: no file
    bool Record;
    int32_t KeepFiles, AfterSeconds;
  } cases[] = {
      {nullptr, true, 100, 120},
      {"[Replays]\nRecord=false\nKeepFiles=7\n[Rounds]\nSuddenDeathAfterSeconds=30\n", false, 7,
       30},
      {"[Replays]\nKeepFiles=0\n[Rounds]\nSuddenDeathAfterSeconds=many\n", true, 100, 120},
      {"[Replays]\nKeepFiles=-5\n[Rounds]\nSuddenDeathAfterSeconds=99999\n", true, 100, 120},
      {"not an ini file at all\n\x01\x02", true, 100, 120},
  };
  for (const TCase& c : cases) {
    std::remove(ExtrasFileName);
    if (c.Text) std::ofstream(ExtrasFileName) << c.Text;
    const TExtras e = ReadExtrasFile(ExtrasFileName);
    const std::string what = c.Text ? c.Text : "no file";
    EXPECT_EQ(e.RecordReplays, c.Record) << what;
    EXPECT_EQ(e.KeepReplays, c.KeepFiles) << what;
    EXPECT_EQ(e.SuddenDeathAfterSeconds, c.AfterSeconds) << what;
  }
}

// What OK writes, a load reads back whole: the sudden-death controls' values, and the extras
// without a control as they were.
TEST_F(ExtrasFile, OkWritesWhatTheNextLoadReads) {
  WriteFile(BuiltInSettings());
  auto options = Create();
  EXPECT_FALSE(options->SuddenDeath->isChecked());
  EXPECT_FALSE(options->SuddenDeathSeconds->isEnabled()) << "the seconds count only when on";
  Extras.TickInBackground = true;
  Extras.KeepReplayMegabytes = 12;
  Extras.SuddenDeathEveryFrames = 30;
  options->SuddenDeath->setChecked(true);
  EXPECT_TRUE(options->SuddenDeathSeconds->isEnabled());
  options->SuddenDeathSeconds->setValue(45);
  options->OkClick();
  Extras = TExtras{};
  options->SuddenDeath->setChecked(false);
  ASSERT_TRUE(options->LoadFromFile());
  EXPECT_TRUE(Extras.TickInBackground);
  EXPECT_EQ(Extras.KeepReplayMegabytes, 12);
  EXPECT_TRUE(Extras.SuddenDeath);
  EXPECT_EQ(Extras.SuddenDeathAfterSeconds, 45);
  EXPECT_EQ(Extras.SuddenDeathEveryFrames, 30);
  EXPECT_TRUE(options->SuddenDeath->isChecked()) << "the load shows what the file holds";
  EXPECT_EQ(options->SuddenDeathSeconds->Value(), 45);
  EXPECT_EQ(options->SuddenDeathSeconds->maximum(), 3600);
}
}  // namespace

// A load brings the Sound item and the frame rate in line with the record.
#include "TempDirFixture.h"

using ApplyLoaded = TempDirFixture;

// IntervalMs is the whole part of 1000 / Fps: 1000 / 60 gives 16, 1000 / 30 gives 33 and 1000 / 15
// gives 66.
TEST_F(ApplyLoaded, ValidFrameRatesRunTheirCommand) {
  const struct {
    int16_t Fps;
    bool TMenuChecks::*Item;
    int IntervalMs;
  } cases[] = {
      {60, &TMenuChecks::Fps60, 16}, {30, &TMenuChecks::Fps30, 33}, {15, &TMenuChecks::Fps15, 66}};
  for (const auto& c : cases) {
    ResetGame();
    Settings.DefaultFps = c.Fps;
    // No row expects an interval of 1, so the check below passes only if applying the record sets
    // the timer.
    Platform.Timer->SetInterval(1);
    EXPECT_TRUE(ApplyLoadedSettings());
    EXPECT_EQ(CurrentFps, c.Fps);
    EXPECT_TRUE(Menu.*c.Item) << c.Fps;
    EXPECT_EQ(Platform.Timer->Interval(), c.IntervalMs);
  }
  EXPECT_TRUE(nulls_.Window.Messages.empty());
}

TEST_F(ApplyLoaded, InvalidFrameRateIsReportedAndChangesNothing) {
  for (int16_t fps : {0, 45, -60}) {
    ResetGame();
    // The spy window keeps its messages across passes; without this the second rate would be
    // compared with two of them.
    nulls_.Window.Messages.clear();
    // 15 is none of the rejected rates, so a rate or menu mark that changed would show.
    Choose15Fps();
    Settings.DefaultFps = fps;
    EXPECT_FALSE(ApplyLoadedSettings());
    EXPECT_EQ(nulls_.Window.Messages, std::vector<std::string>{"Err:fps not 15,30,60!"});
    EXPECT_EQ(CurrentFps, 15);
    EXPECT_TRUE(Menu.Fps15);
    EXPECT_FALSE(Menu.Fps30);
  }
}

TEST_F(ApplyLoaded, SoundFollowsTheRecordAndFallsSilentWithoutADevice) {
  const struct {
    uint8_t SoundOn;
    bool DeviceOpens;
    bool Checked;
  } cases[] = {{0, true, false}, {1, true, true}, {2, true, true}, {1, false, false}};
  for (const auto& c : cases) {
    ResetGame();
    // Closes the device left open by an earlier row, so Initialized() below speaks for this row
    // alone.
    nulls_.Sound.Finalize();
    nulls_.Sound.Succeeds = c.DeviceOpens;
    Settings.SoundOn = c.SoundOn;
    // A valid rate keeps the frame rate error out of the message list checked at the end.
    Settings.DefaultFps = 30;
    ApplyLoadedSettings();
    EXPECT_EQ(SoundOn, c.Checked) << int(c.SoundOn) << " " << c.DeviceOpens;
    EXPECT_EQ(nulls_.Sound.Initialized(), c.Checked);
  }
  EXPECT_TRUE(nulls_.Window.Messages.empty());
}

TEST_F(ApplyLoaded, LoadReadsFulmIniOfTheWorkingDirectory) {
  TGameSettings s{};
  s.ArenaWidth = 31;
  WriteSettingsFile("fulm.ini", s);
  LoadSettings();
  EXPECT_EQ(Settings.ArenaWidth, 31);
}

// Loading fills the dialog from the file; OK copies it back and saves the record whole.
#include <QCheckBox>
#include <QRadioButton>
#include <cerrno>
#include <cstring>
#include <functional>
#include <random>

#include "OptionsFixture.h"

namespace {
// A record the dialog can show exactly, with noise in every byte it does not show.
TGameSettings ShowableRecord() {
  TGameSettings s;
  // The fixed seed gives the same noise in each run, so a failure can be repeated.
  std::mt19937 gen(42);
  auto* bytes = reinterpret_cast<uint8_t*>(&s);
  // Noise goes in first and the shown fields are set over it. What stays noisy must survive a load
  // and an OK unchanged, which is how a byte the dialog should not touch is caught.
  for (size_t i = 0; i < sizeof s; ++i) bytes[i] = static_cast<uint8_t>(gen());
  const TGameSettings b = BuiltInSettings();
  s.ArenaWidth = 23, s.ArenaHeight = -9;
  // Random counts could fall outside the spin fields' limits and come back changed, so the
  // built-in ones are used; the last is set to 1073741824 to show that a large count passes too.
  std::memcpy(s.BonusCounts, b.BonusCounts, sizeof s.BonusCounts);
  s.BonusCounts[11] = 1 << 30;
  s.WoodCount = 200, s.BombTime = 7, s.InitialBombs = 3, s.InitialBombLength = 4;
  s.InitialSpeed = 20, s.MonsterCount = -1, s.DefaultFps = 15;
  // Brings the flags to 0 or 1, the values a tick box can give back. The first keeps its noise's
  // low bit and the rest alternate from it: an odd start gives 1, 0, 1, 0 and an even one 0, 1, 0,
  // 1.
  for (TBool* f : {&s.PlayerEnabled[0], &s.PlayerRemote[0]})
    for (int i = 0; i < 4; ++i) f[i] = (i + f[0]) & 1;
  for (int i = 0; i < 9; ++i) s.AutoBonuses[i] = i & 1;
  s.SoundOn = 0;
  const char* names[4] = {"Ann", "Bob", "Cy", "Dee"};
  // Len is noise until here, so it is zeroed before Set gives the field its text.
  for (int i = 0; i < 4; ++i) s.PlayerNames[i].Len = 0, s.PlayerNames[i].Set(names[i]);
  s.MapPicture.Len = 0, s.MapPicture.Set("map3.bmp");
  s.SessionName.Len = 0, s.SessionName.Set("Night");
  s.NetPlayerName.Len = 0, s.NetPlayerName.Set("Host");
  return s;
}

// The fields of CheckBox1 to CheckBox18, in that order.
std::vector<TBool*> CheckBoxFields(TGameSettings& r) {
  // The pointers lead into the record passed in and hold as long as it does. Box n is at index n -
  // 1: four enabled flags, four remote, nine bonuses and the sound make 18, so box 6 is
  // PlayerRemote[1].
  std::vector<TBool*> fields;
  for (TBool* run : {r.PlayerEnabled, r.PlayerRemote})
    for (int i = 0; i < 4; ++i) fields.push_back(&run[i]);
  for (TBool& auto_ : r.AutoBonuses) fields.push_back(&auto_);
  fields.push_back(&r.SoundOn);
  return fields;
}
}  // namespace

using LoadAndSave = OptionsFixture;

// Every field in a control of its own holds a value no other holds, so a control wired to the
// wrong field shows a wrong value, and OK then stores a wrong one.
TEST_F(LoadAndSave, EachControlShowsAndSavesItsOwnField) {
  TGameSettings s = BuiltInSettings();
  for (int i = 0; i < 12; ++i) s.BonusCounts[i] = 40 + i;
  s.WoodCount = 150, s.ArenaWidth = 33, s.ArenaHeight = 29, s.BombTime = 170;
  s.InitialBombs = 6, s.InitialBombLength = 7, s.InitialSpeed = 25, s.MonsterCount = 9;
  const std::vector<TBool*> flags = CheckBoxFields(s);
  // Every third box is ticked in the file, and later the boxes one past a multiple of three are
  // ticked instead: box 3 goes from on to off, box 4 from off to on, and box 5 stays off.
  for (int box = 1; box <= 18; ++box) *flags[box - 1] = box % 3 == 0;
  s.MapPicture.Set("map3.bmp"), s.SessionName.Set("Night"), s.NetPlayerName.Set("Host");
  for (int p = 0; p < 4; ++p) s.PlayerNames[p].Set(std::string(1, 'A' + p));
  WriteFile(s);
  auto options = Create();

  struct TSpinRow {
    int Spin, Shown;
    // A std::function, because the bonus rows capture their index; the edits' lambdas capture
    // nothing, so a plain function pointer does for them.
    std::function<int32_t(const TGameSettings&)> Saved;
  };
  std::vector<TSpinRow> spins;
  for (int i = 0; i < 12; ++i)
    spins.push_back({1 + i, 40 + i, [i](const TGameSettings& r) { return r.BonusCounts[i]; }});
  spins.insert(spins.end(),
               {{13, 150, [](const TGameSettings& r) { return r.WoodCount; }},
                {14, 33, [](const TGameSettings& r) { return r.ArenaWidth; }},
                {15, 29, [](const TGameSettings& r) { return r.ArenaHeight; }},
                {16, 170, [](const TGameSettings& r) { return r.BombTime; }},
                {17, 6, [](const TGameSettings& r) { return r.InitialBombs; }},
                {18, 7, [](const TGameSettings& r) { return r.InitialBombLength; }},
                {19, 25, [](const TGameSettings& r) { return r.InitialSpeed; }},
                {20, 9, [](const TGameSettings& r) { return int32_t{r.MonsterCount}; }}});
  const struct {
    int Edit;
    const char *Shown, *Typed;
    std::string (*Saved)(const TGameSettings&);
  } edits[] = {
      {1, "map3.bmp", "map4.bmp", [](const TGameSettings& r) { return r.MapPicture.Str(); }},
      {2, "Night", "Day", [](const TGameSettings& r) { return r.SessionName.Str(); }},
      {3, "A", "E", [](const TGameSettings& r) { return r.PlayerNames[0].Str(); }},
      {4, "B", "F", [](const TGameSettings& r) { return r.PlayerNames[1].Str(); }},
      {5, "C", "G", [](const TGameSettings& r) { return r.PlayerNames[2].Str(); }},
      {6, "D", "H", [](const TGameSettings& r) { return r.PlayerNames[3].Str(); }},
      {7, "Host", "Guest", [](const TGameSettings& r) { return r.NetPlayerName.Str(); }},
  };
  for (const auto& row : spins) {
    EXPECT_EQ(options->SpinEdit[row.Spin]->Value(), row.Shown) << "SpinEdit" << row.Spin;
    // One more than shown, so a field that OK fails to store keeps its old value and is found. The
    // new values still differ from one another: the bonuses become 41 to 52, the wood 151.
    options->SpinEdit[row.Spin]->setValue(row.Shown + 1);
  }
  for (int box = 1; box <= 18; ++box) {
    EXPECT_EQ(options->CheckBox[box]->isChecked(), box % 3 == 0) << "CheckBox" << box;
    options->CheckBox[box]->setChecked(box % 3 == 1);
  }
  for (const auto& row : edits) {
    EXPECT_EQ(options->Edit[row.Edit]->text(), row.Shown) << "Edit" << row.Edit;
    options->Edit[row.Edit]->setText(row.Typed);
  }
  options->OkClick();

  TGameSettings saved{};
  // Read back from the file and not from Settings, which OK could have filled without saving.
  ReadSettingsFile(SettingsFileName, saved);
  for (const auto& row : spins)
    EXPECT_EQ(row.Saved(saved), row.Shown + 1) << "SpinEdit" << row.Spin;
  const std::vector<TBool*> savedFlags = CheckBoxFields(saved);
  for (int box = 1; box <= 18; ++box)
    EXPECT_EQ(*savedFlags[box - 1], box % 3 == 1) << "CheckBox" << box;
  for (const auto& row : edits) EXPECT_EQ(row.Saved(saved), row.Typed) << "Edit" << row.Edit;
}

TEST_F(LoadAndSave, OkWritesBackTheFileItLoadedByteForByte) {
  const TGameSettings s = ShowableRecord();
  WriteFile(s);
  auto options = Create();
  // Both checks make sure the record reached the controls; otherwise an OK that wrote nothing
  // would pass the comparison of bytes.
  EXPECT_TRUE(options->RadioButton[3]->isChecked());
  EXPECT_EQ(options->Edit[4]->text(), "Bob");
  options->show();
  QTest::mouseClick(options->Button1, Qt::LeftButton);
  EXPECT_FALSE(options->isVisible());
  // Equal to the last byte, noise included, so OK has to start from the loaded record and replace
  // just the fields it shows.
  EXPECT_EQ(FileBytes(), BytesOf(s));
  EXPECT_TRUE(nulls_.Window.Errors.empty());
}

TEST_F(LoadAndSave, OkCutsTextsKeepsLowBitsAndReadsNonNumbersAsTheLowerLimit) {
  WriteFile(BuiltInSettings());
  auto options = Create();
  // The limits differ by field: 15 characters for a player's name, 20 for the session and 250 for
  // the map picture.
  options->Edit[3]->setText("A name of thirty characters!!!");
  options->Edit[2]->setText("Session of twenty-five ch");
  options->Edit[1]->setText(QString(300, 'm'));
  // The monster count is stored in 16 bits: 70000 - 65536 leaves 4464.
  options->SpinEdit[20]->setValue(70000);
  // Written to the inner text field, since setValue cannot leave a spin field empty or with a lone
  // minus. They read as the lower limits, -1 here and 0 for the bomb time.
  options->SpinEdit[13]->findChild<QLineEdit*>()->setText("");
  options->SpinEdit[16]->findChild<QLineEdit*>()->setText("-");
  options->RadioButton[1]->setChecked(true);
  options->OkClick();
  TGameSettings saved{};
  ReadSettingsFile(SettingsFileName, saved);
  EXPECT_EQ(saved.PlayerNames[0].Str(), "A name of thirt");
  EXPECT_EQ(saved.SessionName.Str(), "Session of twenty-fi");
  EXPECT_EQ(saved.MapPicture.Str(), std::string(250, 'm'));
  EXPECT_EQ(saved.MonsterCount, 70000 - 65536);
  EXPECT_EQ(saved.WoodCount, -1);
  EXPECT_EQ(saved.BombTime, 0);
  EXPECT_EQ(saved.DefaultFps, 60);
  EXPECT_EQ(CurrentFps, 60);  // the load after OK applied it
}

TEST_F(LoadAndSave, AFieldClearedByHandReadsAsItsLowerLimitWhenOkTakesTheFocus) {
  WriteFile(BuiltInSettings());
  auto options = Create();
  options->show();
  // Keyboard focus needs an active window, and the focus leaving the field is what this test is
  // about.
  ASSERT_TRUE(QTest::qWaitForWindowActive(options.get()));
  for (int field : {1, 13}) {
    QLineEdit* text = options->SpinEdit[field]->findChild<QLineEdit*>();
    text->setFocus();
    text->selectAll();
    QTest::keyClick(text, Qt::Key_Backspace);
  }
  // A real click, unlike calling OkClick, moves the focus first. A Qt spin box by default then
  // brings back its last valid value, here 80 for field 13, but the lower limit is what must be
  // saved.
  QTest::mouseClick(options->Button1, Qt::LeftButton);
  TGameSettings saved{};
  ReadSettingsFile(SettingsFileName, saved);
  EXPECT_EQ(saved.BonusCounts[0], 0);
  EXPECT_EQ(saved.WoodCount, -1);
  EXPECT_EQ(options->SpinEdit[13]->text(), "-1") << "the load after OK shows what was saved";
}

TEST_F(LoadAndSave, EscapeLeavesTheDialogOpen) {
  WriteFile(BuiltInSettings());
  auto options = Create();
  options->show();
  // Escape hides a stock QDialog.
  QTest::keyClick(options.get(), Qt::Key_Escape);
  EXPECT_TRUE(options->isVisible());
}

TEST_F(LoadAndSave, SpinFieldsShowValuesWithinTheirLimitsAndTheRecordKeepsItsOwn) {
  TGameSettings s = BuiltInSettings();
  s.WoodCount = 500;
  WriteFile(s);
  auto options = Create();
  // The field shows 500 cut to its maximum of 200, but a load must not write that back into the
  // record.
  EXPECT_EQ(options->SpinEdit[13]->value(), 200);
  EXPECT_EQ(Settings.WoodCount, 500);
}

TEST_F(LoadAndSave, ReopeningWithoutOkDropsWhatChangedInMemory) {
  WriteFile(BuiltInSettings());
  auto options = Create();
  options->show();
  DoubleClickItem(options->ListBox[1], 1);
  DoubleClickItem(options->ListBox[5], 50);
  // Answers queued in advance for the prompts that the next steps open.
  replies_ = {"99", "4"};
  DoubleClickSpin(options->SpinEdit[5]);
  QTest::mouseClick(options->Button2, Qt::LeftButton);
  options->ListBox[6]->setCurrentRow(1);
  options->ProviderClick();
  QTest::mouseClick(options->CheckBox[2], Qt::RightButton);
  options->Edit[5]->setText("Changed");
  // Proves that the steps above did change the record; without it the equality after the load
  // would say nothing.
  ASSERT_NE(BytesOf(Settings), FileBytes());
  options->hide();
  EXPECT_TRUE(options->LoadFromFile());
  EXPECT_EQ(BytesOf(Settings), FileBytes());
  // Item 7 is the name in row 1, the row rebound above, back to its key from the file.
  EXPECT_EQ(options->ListBox[1]->item(7)->text(), "KP_6");
  EXPECT_EQ(options->Edit[5]->text(), "Player 3");
}

TEST_F(LoadAndSave, ShortFileIsReportedAndTheDialogKeepsItsValues) {
  // 500 bytes of the 752 a record has. The fields they cover are taken into Settings, so the width
  // is four bytes of 9, while the frame rate lies beyond them and stays 0. The controls are not
  // filled from such a partial record.
  WriteBytes(SettingsFileName, std::vector<uint8_t>(500, 0x09));
  auto options = Create();
  EXPECT_EQ(nulls_.Window.Errors, std::vector<std::string>{"Read beyond end of file"});
  EXPECT_EQ(Settings.ArenaWidth, 0x09090909);
  EXPECT_EQ(Settings.DefaultFps, 0);
  EXPECT_EQ(options->SpinEdit[14]->value(), 20);
  EXPECT_EQ(options->Edit[3]->text(), "Player 1");
  EXPECT_TRUE(options->RadioButton[2]->isChecked());
}

TEST_F(LoadAndSave, MissingFileIsReportedAndTheLoadSaysSo) {
  auto options = Create();
  EXPECT_EQ(nulls_.Window.Errors, std::vector<std::string>{"File not found"});
  EXPECT_FALSE(options->LoadFromFile());
  // Create already tried one load, so this is the second report.
  EXPECT_EQ(nulls_.Window.Errors.size(), 2u);
  EXPECT_EQ(BytesOf(Settings), BytesOf(TGameSettings{}));
  EXPECT_FALSE(SoundOn);
  EXPECT_EQ(CurrentFps, 0);
}

TEST_F(LoadAndSave, LongFileIsCutBackByTheNextOk) {
  std::vector<uint8_t> bytes = BytesOf(BuiltInSettings());
  // The first 752 bytes stay a valid record and 248 more follow. The surplus is no error on
  // reading, and OK leaves it out.
  bytes.resize(1000, 0x33);
  WriteBytes(SettingsFileName, bytes);
  auto options = Create();
  EXPECT_TRUE(nulls_.Window.Errors.empty());
  options->OkClick();
  EXPECT_EQ(FileBytes(), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 752));
}

TEST_F(LoadAndSave, InvalidFrameRateIsReportedAtEveryLoadAndOkStoresTheSelectedOne) {
  TGameSettings s = BuiltInSettings();
  s.DefaultFps = 0;
  WriteFile(s);
  auto options = Create();
  EXPECT_EQ(nulls_.Window.Messages, std::vector<std::string>{"Err:fps not 15,30,60!"});
  options->LoadFromFile();
  EXPECT_EQ(nulls_.Window.Messages.size(), 2u);
  // An invalid rate is taken over as it is, and no radio button follows it; the button for 30
  // stays selected, and that is what OK stores.
  EXPECT_EQ(CurrentFps, 0);
  options->OkClick();
  TGameSettings saved{};
  ReadSettingsFile(SettingsFileName, saved);
  EXPECT_EQ(saved.DefaultFps, 30);
}

TEST_F(LoadAndSave, FailedSaveIsReportedAndLeavesTheDialogOpen) {
  const TGameSettings s = BuiltInSettings();
  WriteFile(s);
  auto options = Create();
  options->show();
  // A folder under the name that the save writes to first makes opening it fail with EISDIR,
  // before fulm.ini is touched.
  std::filesystem::create_directory(PendingSaveName(SettingsFileName));
  options->SpinEdit[14]->setValue(31);
  QTest::mouseClick(options->Button1, Qt::LeftButton);
  EXPECT_EQ(nulls_.Window.Errors, std::vector<std::string>{IOErrorText(EISDIR)});
  EXPECT_TRUE(options->isVisible());
  // The controls are copied into the record before the write, so memory has the new width although
  // the file keeps the old one.
  EXPECT_EQ(Settings.ArenaWidth, 31);
  EXPECT_EQ(FileBytes(), BytesOf(s));
}

TEST_F(LoadAndSave, SoundAndFrameRateFollowTheFileAtEveryLoad) {
  TGameSettings s = BuiltInSettings();
  s.DefaultFps = 15;
  WriteFile(s);
  // Set before Create, whose load already turns the sound on.
  nulls_.Sound.Succeeds = true;
  auto options = Create();
  EXPECT_TRUE(SoundOn);
  EXPECT_TRUE(Menu.Fps15);
  // Both are changed away from the file, to 60 and to silence, so the next load has something to
  // put back.
  Choose60Fps();
  ToggleSound();
  options->LoadFromFile();
  EXPECT_TRUE(SoundOn);
  EXPECT_EQ(CurrentFps, 15);
  EXPECT_TRUE(options->RadioButton[3]->isChecked());
}

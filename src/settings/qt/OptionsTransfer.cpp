// Moving the record between the settings file, the dialog's controls and the main window.
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "core/Sizes.h"
#include "net/Providers.h"
#include "platform/Platform.h"
#include "settings/qt/ComputerFile.h"
#include "settings/qt/ExtrasFile.h"
#include "settings/qt/Options.h"
#include "settings/qt/RecordText.h"
#include "shell/shell.h"

namespace {
// A record field shown in a spin field.
struct TSpinField {
  int Spin;
  int32_t& (*Field)(TGameSettings&);
};
// The spin fields beside the twelve bonus counts and the monster count.
constexpr TSpinField SpinFields[] = {
    {TOptions::SpinArenaWidth, [](TGameSettings& s) -> int32_t& { return s.ArenaWidth; }},
    {TOptions::SpinArenaHeight, [](TGameSettings& s) -> int32_t& { return s.ArenaHeight; }},
    {TOptions::SpinWoods, [](TGameSettings& s) -> int32_t& { return s.WoodCount; }},
    {TOptions::SpinBombTime, [](TGameSettings& s) -> int32_t& { return s.BombTime; }},
    {TOptions::SpinBombTime + 1, [](TGameSettings& s) -> int32_t& { return s.InitialBombs; }},
    {TOptions::SpinBombTime + 2, [](TGameSettings& s) -> int32_t& { return s.InitialBombLength; }},
    {TOptions::SpinBombTime + 3, [](TGameSettings& s) -> int32_t& { return s.InitialSpeed; }},
};

// A run of record flags shown in consecutive check boxes.
struct TFlagRun {
  int FirstBox;
  int Count;
  TBool* (*Flags)(TGameSettings&);
};
constexpr TFlagRun FlagRuns[] = {
    {1, 4, [](TGameSettings& s) { return s.PlayerEnabled; }},
    {5, 4, [](TGameSettings& s) { return s.PlayerRemote; }},
    {9, 9, [](TGameSettings& s) { return s.AutoBonuses; }},
    {18, 1, [](TGameSettings& s) { return &s.SoundOn; }},
};

// A short string of the record, shown in an edit field.
template <int N>
void ShowText(QLineEdit* edit, const TShortString<N>& text) {
  edit->setText(FromCp1251(text.Str()));
}
// An edit field's text into the record, cut to the field's capacity.
template <int N>
void TakeText(const QLineEdit* edit, TShortString<N>& text) {
  text.Set(ToRecordText(edit->text()));
}
}  // namespace

// Modeless: the game keeps running while the dialog is open. A save that a killed copy of the
// game left half-done goes first.
TOptions::TOptions(QWidget* parent) : QDialog(parent) {
  RemoveStalePendingSaves(SettingsFileName);
  setModal(false);
  BuildControls();
  ShowRecord(BuiltInSettings());
  RadioButton[2]->setChecked(true);
  ConnectHandlers();
  StartUpGame();
}

// The full key list holds the key table in index order, so a row is a key index.
void TOptions::StartUpGame() {
  for (const TKeyEntry& key : KeyTable) ListBox[5]->addItem(key.Name);
  ListBox[5]->resize(ListBox[5]->width(), 129);
  LoadFromFile();
}

// The provider list is filled even when the file then fails to load; our own computer
// players' and extras files are read first, whatever becomes of fulm.ini.
bool TOptions::LoadFromFile() {
  BotSettings = ReadComputerFile(ComputerFileName);
  Extras = ReadExtrasFile(ExtrasFileName);
  ShowComputer(BotSettings);
  ShowExtras();
  try {
    ListBox[6]->clear();
    for (const std::string& name : ProviderNames()) {
      ListBox[6]->addItem(FromCp1251(name));
      ListBox[6]->item(ListBox[6]->count() - 1)->setToolTip(FromCp1251(name));
    }
    LoadSettings();
  } catch (const TIOError& e) {
    Platform.Window->ShowError(e.what());
    return false;
  }
  ShowRecord(Settings);
  if (ApplyLoadedSettings()) SelectFrameRate(Settings.DefaultFps);
  return true;
}

// Spin fields show the stored value brought within their limits; the record keeps its own.
void TOptions::ShowRecord(const TGameSettings& record) {
  TGameSettings s = record;
  for (int i = 0; i < 12; ++i) SpinEdit[SpinFirstBonus + i]->setValue(s.BonusCounts[i]);
  for (const TSpinField& f : SpinFields) SpinEdit[f.Spin]->setValue(f.Field(s));
  SpinEdit[SpinMonsters]->setValue(s.MonsterCount);
  for (const TFlagRun& run : FlagRuns)
    for (int i = 0; i < run.Count; ++i) CheckBox[run.FirstBox + i]->setChecked(run.Flags(s)[i]);
  for (int p = 0; p < PlayerSlots; ++p) ShowText(Edit[3 + p], s.PlayerNames[p]);
  ShowText(Edit[1], s.MapPicture);
  ShowText(Edit[2], s.SessionName);
  ShowText(Edit[7], s.NetPlayerName);
  ShowKeys(s);
}

// Rows Left, Right, Down, Up, Bomb, Trigger come from bytes 2, 3, 1, 0, 4, 5 of a group.
void TOptions::ShowKeys(const TGameSettings& s) {
  for (int p = 0; p < PlayerSlots; ++p)
    for (int row = 0; row < 6; ++row) change(6 + row, s.PlayerKeys[p][KeyRowByte[row]], p);
}

// Fields without a control (keys, times, timings, provider, looks) pass through as they are.
void TOptions::TakeRecord() {
  for (int i = 0; i < 12; ++i) Settings.BonusCounts[i] = SpinEdit[SpinFirstBonus + i]->Value();
  for (const TSpinField& f : SpinFields) f.Field(Settings) = SpinEdit[f.Spin]->Value();
  Settings.MonsterCount =
      static_cast<int16_t>(static_cast<uint16_t>(SpinEdit[SpinMonsters]->Value()));
  for (const TFlagRun& run : FlagRuns)
    for (int i = 0; i < run.Count; ++i)
      run.Flags(Settings)[i] = CheckBox[run.FirstBox + i]->isChecked();
  for (int p = 0; p < PlayerSlots; ++p) TakeText(Edit[3 + p], Settings.PlayerNames[p]);
  TakeText(Edit[1], Settings.MapPicture);
  TakeText(Edit[2], Settings.SessionName);
  TakeText(Edit[7], Settings.NetPlayerName);
  // With no rate button selected the stored rate stays.
  const int16_t rates[3] = {60, 30, 15};
  for (int i = 0; i < 3; ++i)
    if (RadioButton[1 + i]->isChecked()) Settings.DefaultFps = rates[i];
}

// Called only with a valid rate: 60, 30 or 15.
void TOptions::SelectFrameRate(int16_t fps) {
  RadioButton[fps == 60 ? 1 : fps == 30 ? 2 : 3]->setChecked(true);
}

// A failed save is reported and leaves the dialog open with the values in Settings.
void TOptions::OkClick() {
  TakeRecord();
  try {
    WriteSettingsFile(SettingsFileName, Settings);
  } catch (const TIOError& e) {
    Platform.Window->ShowError(e.what());
    return;
  }
  SaveComputer();
  TakeExtras();
  if (!WriteExtrasFile(ExtrasFileName, Extras))
    Platform.Window->ShowError(std::string(ExtrasFileName) + " cannot be written");
  hide();
  LoadFromFile();
}

// The dialog opens in the middle of the screen the first time it is shown.
void TOptions::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (centred_ || !screen()) return;
  centred_ = true;
  QRect frame = frameGeometry();
  frame.moveCenter(screen()->availableGeometry().center());
  move(frame.topLeft());
}

// Only OK and the window frame close the dialog; Escape leaves it open.
void TOptions::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return event->accept();
  QDialog::keyPressEvent(event);
}

// Each player's button shows its level: "-" for a person, else the level's first letter.
void TOptions::ShowComputer(const TBotSettings& s) {
  for (int p = 0; p < PlayerSlots; ++p) ChooseComputer(p + 1, s.Level[p]);
}

void TOptions::ChooseComputer(int player, uint8_t level) {
  Computer[player]->setProperty("level", level);
  Computer[player]->setText(level == BotOff ? "-" : LevelName(level).left(1).toUpper());
}

// The buttons' levels go into BotSettings and our file; a file that cannot be written is
// reported, and the next load brings back what it holds.
void TOptions::SaveComputer() {
  for (int p = 0; p < PlayerSlots; ++p)
    BotSettings.Level[p] = static_cast<uint8_t>(Computer[p + 1]->property("level").toUInt());
  if (!WriteComputerFile(ComputerFileName, BotSettings))
    Platform.Window->ShowError(std::string(ComputerFileName) + " cannot be written");
}

void TOptions::ShowExtras() {
  SuddenDeath->setChecked(Extras.SuddenDeath);
  SuddenDeathSeconds->setValue(Extras.SuddenDeathAfterSeconds);
  SuddenDeathSeconds->setEnabled(Extras.SuddenDeath);
}

// The extras without a control pass through as they are.
void TOptions::TakeExtras() {
  Extras.SuddenDeath = SuddenDeath->isChecked();
  Extras.SuddenDeathAfterSeconds = SuddenDeathSeconds->Value();
}

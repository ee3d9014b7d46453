#pragma once
// The options dialog: every setting of the record, edited and saved with OK.
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "bots/bots.h"
#include "settings/qt/SpinEdit.h"
#include "settings/settings.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The input box: caption, prompt and initial text in; the edited text on OK, the initial text
// on Cancel. Tests put their own replies here.
using TInputBox = std::function<std::string(const std::string& caption, const std::string& prompt,
                                            const std::string& initial)>;
extern TInputBox InputBox;

// Edits `target` through the input box until the reply is a whole number (an empty first reply
// leaves it as it is). Every number read is stored at once, even from a reply that is rejected.
void AskNumber(const std::string& prompt, int32_t& target);

class TOptions : public QDialog {
  Q_OBJECT
 public:
  // Builds the controls with their built-in values, fills the key list and loads the file.
  explicit TOptions(QWidget* parent = nullptr);

  // Reads "fulm.ini" into Settings and the controls, then applies Sound and the frame rate.
  // A file error is shown and ends the load; returns whether the load went through.
  bool LoadFromFile();
  // Shows key `key` as item `item` of player `player`'s key list (0..3; others do nothing).
  void change(int item, int key, int player);

  // OK: the controls into Settings, the file written, the dialog hidden and loaded again.
  void OkClick();
  // Prompts for the network timing that SpinEdit21 (role) and SpinEdit22 (rate) select.
  void NetTimingClick();
  // The clicked provider becomes the default one.
  void ProviderClick();
  // The duration prompt of a bonus count field (3, 5..12).
  void SpinEditDblClick(int spin);
  // Right button on CheckBox1/CheckBox2: toggles the warrior look of player 0/1.
  void CheckBoxMouseDown(int player);
  // Starts changing the binding of the double-clicked row of player `player`'s key list.
  void ListBoxDblClick(int player);
  // Finishes it with the double-clicked key of the full key list.
  void KeyListDblClick();

  // Controls by the number in their name: SpinEdit[14] is "SpinEdit14" (index 0 unused).
  std::array<TSpinEdit*, 23> SpinEdit{};
  // What the spin fields hold, by their numbers: the twelve bonus counts are 1..12.
  enum : int {
    SpinFirstBonus = 1,
    SpinWoods = 13,
    SpinArenaWidth = 14,
    SpinArenaHeight = 15,
    SpinBombTime = 16,  // then the initial bombs, their length and the speed
    SpinMonsters = 20,
    SpinNetRole = 21,  // the network timing's prompt: 0 server, 1 client
    SpinNetRate = 22,  // and its frame rate: 0 60, 1 30, 2 15
  };
  std::array<QCheckBox*, 19> CheckBox{};
  std::array<QLineEdit*, 8> Edit{};
  std::array<QListWidget*, 7> ListBox{};
  std::array<QRadioButton*, 4> RadioButton{};
  std::array<QGroupBox*, 11> GroupBox{};
  // Who plays each player, by player number 1..4: a person, or the computer at a level.
  std::array<QPushButton*, 5> Computer{};
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  // Sudden death of our own extras file: whether long rounds close in, and after how long.
  QCheckBox* SuddenDeath = nullptr;
  TSpinEdit* SuddenDeathSeconds = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void StartUpGame();
  // Layout: the group boxes and every control with its caption, hint and place.
  void BuildControls();
  void BuildArenaAndPlayers();
  void BuildComputerButton(QGroupBox* players, int player, QRect r);
  void BuildMapSettings();
  void BuildKeyLists();
  void BuildMisc();
  void BuildNetworkRow(QGroupBox* misc);
  void BuildSuddenDeathRow();
  void ConnectHandlers();
  // Transfer between the record and the controls.
  void ShowRecord(const TGameSettings& s);
  void ShowKeys(const TGameSettings& s);
  void TakeRecord();
  void SelectFrameRate(int16_t fps);
  // The computer players of our own file into the dialog, and back, and the file's save.
  void ShowComputer(const TBotSettings& s);
  void ChooseComputer(int player, uint8_t level);
  void SaveComputer();
  // The extras that the dialog shows into its controls, and back.
  void ShowExtras();
  void TakeExtras();

  bool centred_ = false;
};

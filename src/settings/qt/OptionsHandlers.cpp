// The dialog's prompts, clicks and key picks: they change Settings at once; OK saves them.
#include <QCheckBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include "core/Sizes.h"
#include "platform/Platform.h"
#include "settings/qt/Options.h"
#include "settings/qt/RecordText.h"

namespace {
// A bonus count field whose double click asks for the power's duration.
struct TTimePrompt {
  int Spin;
  const char* Prompt;
  int Time;  // index into BonusTimes
};
constexpr TTimePrompt TimePrompts[9] = {
    {3, "Trigger time in 1/60 sec:", 0},  {5, "BombLive time in 1/60 sec:", 1},
    {6, "BombClip time in 1/60 sec:", 2}, {7, "God time in 1/60 sec:", 3},
    {8, "Freeze time in 1/60 sec:", 4},   {9, "Noclip time in 1/60 sec:", 5},
    {10, "Showmap time in 1/60 sec:", 6}, {11, "Multibomb time in 1/60 sec:", 7},
    {12, "Monster time in 1/60 sec:", 8},
};

// Prompts of the send intervals: server at 60/30/15, then client at 60/30/15.
constexpr const char* TimingPrompts[6] = {
    "Server NET timing for 60 fps:", "Server NET timing for 30 fps:",
    "Server NET timing for 15 fps:", "Client NET timing for 60 fps:",
    "Client NET timing for 30 fps:", "Client NET timing for 15 fps:",
};
}  // namespace

// Every control event reaches the handler named after it.
void TOptions::ConnectHandlers() {
  connect(Button1, &QPushButton::clicked, this, &TOptions::OkClick);
  connect(Button2, &QPushButton::clicked, this, &TOptions::NetTimingClick);
  connect(ListBox[6], &QListWidget::itemClicked, this, &TOptions::ProviderClick);
  for (const TTimePrompt& t : TimePrompts)
    connect(SpinEdit[t.Spin], &TSpinEdit::DoubleClicked, this,
            [this, spin = t.Spin] { SpinEditDblClick(spin); });
  for (int p = 0; p < PlayerSlots; ++p)
    connect(ListBox[1 + p], &QListWidget::itemDoubleClicked, this,
            [this, p] { ListBoxDblClick(p); });
  connect(ListBox[5], &QListWidget::itemDoubleClicked, this, &TOptions::KeyListDblClick);
  connect(SuddenDeath, &QCheckBox::toggled, SuddenDeathSeconds, &QWidget::setEnabled);
}

// Only the right button reaches the hidden option; the box's tick is left to the left one.
bool TOptions::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    if (watched == CheckBox[1]) CheckBoxMouseDown(0);
    if (watched == CheckBox[2]) CheckBoxMouseDown(1);
  }
  return QDialog::eventFilter(watched, event);
}

// A stored index past the key table shows as a key that does nothing.
void TOptions::change(int item, int key, int player) {
  if (player < 0 || player > 3) return;
  QListWidgetItem* shown = ListBox[1 + player]->item(item);
  if (shown) shown->setText(QString::fromStdString(KeyNameOf(key)));
}

// The duration goes to Settings at once; the bonus count in the field is left alone.
void TOptions::SpinEditDblClick(int spin) {
  for (const TTimePrompt& t : TimePrompts)
    if (t.Spin == spin) AskNumber(t.Prompt, Settings.BonusTimes[t.Time]);
}

// Role and rate outside the table ask nothing.
void TOptions::NetTimingClick() {
  const int32_t role = SpinEdit[SpinNetRole]->Value(), rate = SpinEdit[SpinNetRate]->Value();
  if (role < 0 || role > 1 || rate < 0 || rate > 2) return;
  AskNumber(TimingPrompts[3 * role + rate], Settings.NetTimings[3 * role + rate]);
}

// A click with nothing selected (an empty list) does nothing.
void TOptions::ProviderClick() {
  const QListWidgetItem* item = ListBox[6]->currentItem();
  if (!item) return;
  Settings.DefaultProvider.Set(ToRecordText(item->text()));
  Platform.Window->ShowMessage("Default provider name is " +
                               FromCp1251(Settings.DefaultProvider.Str()).toStdString());
}

// Players 3 and 4 have no such control; their look changes only through the file.
void TOptions::CheckBoxMouseDown(int player) {
  Settings.PlayerWarcraft[player] ^= 1;
  Platform.Window->ShowMessage(std::string("isPlayer") + char('1' + player) + " warcraft: " +
                               (Settings.PlayerWarcraft[player] ? "TRUE" : "FALSE"));
}

// A label and the key name beside it select the same row.
void TOptions::ListBoxDblClick(int player) {
  const int item = ListBox[1 + player]->currentRow();
  if (item < 0) return;
  PendingKeyRow = item % 6;
  PendingKeyPlayer = player;
  ListBox[5]->show();
  ListBox[5]->raise();
}

// The new key is in Settings at once; the players get it at the next round setup.
void TOptions::KeyListDblClick() {
  const int key = ListBox[5]->currentRow();
  if (key < 0) return;
  change(PendingKeyRow + 6, key, PendingKeyPlayer);
  Settings.PlayerKeys[PendingKeyPlayer][KeyRowByte[PendingKeyRow]] = static_cast<uint8_t>(key);
  ListBox[5]->hide();
}

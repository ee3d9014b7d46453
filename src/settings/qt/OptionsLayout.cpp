// The dialog's controls: captions, hints and places as the players know them.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "core/Sizes.h"
#include "platform/qt/Fonts.h"
#include "settings/Extras.h"
#include "settings/qt/ComputerFile.h"
#include "settings/qt/Options.h"

namespace {
// Gives a control its name, place and hint.
template <class W>
W* Place(W* w, const QString& name, QRect r, const char* hint = nullptr) {
  w->setObjectName(name);
  w->setGeometry(r);
  if (hint) w->setToolTip(hint);
  return w;
}

// A caption text, named LabelN in the order the labels are made.
QLabel* Label(QWidget* parent, const char* text, QRect r) {
  const auto count = parent->window()->findChildren<QLabel*>().size();
  return Place(new QLabel(text, parent), QString("Label%1").arg(count + 1), r);
}

// A spin field, named by its number.
TSpinEdit* NewSpin(QWidget* parent, int number, QRect r, const char* hint = nullptr) {
  return Place(new TSpinEdit(parent), QString("SpinEdit%1").arg(number), r, hint);
}

// A group box with its caption.
QGroupBox* Box(QWidget* parent, int number, const char* caption, QRect r) {
  return Place(new QGroupBox(caption, parent), QString("GroupBox%1").arg(number), r);
}

// Item height and label column of the players' two-column key lists.
constexpr int KeyRowHeight = 16;
constexpr int KeyLabelWidth = 40;

// One player's key list: six labels in the first column, the six key names in the second.
QListWidget* KeyList(QWidget* parent, int number, QRect r) {
  auto* list =
      Place(new QListWidget(parent), QString("ListBox%1").arg(number), r, "Double click to change");
  list->setFont(SansSerifStandIn(10));
  list->setFlow(QListView::TopToBottom);
  list->setWrapping(true);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int nameWidth = r.width() - 2 * list->frameWidth() - KeyLabelWidth;
  for (const char* label : {"Left:", "Right:", "Down:", "Up:", "Bomb:", "Trigger:"})
    list->addItem(label);
  for (int i = 0; i < 6; ++i) list->addItem("");
  for (int i = 0; i < 12; ++i)
    list->item(i)->setSizeHint(QSize(i < 6 ? KeyLabelWidth : nameWidth, KeyRowHeight));
  return list;
}

// The nine time prompts have this hint; the other bonus counts their own.
constexpr const char* TimeHint = "Double click to edit time";

struct TBonusField {
  const char* Label;
  const char* Hint;
};
// SpinEdit1..SpinEdit12, in two columns of six.
constexpr TBonusField BonusFields[12] = {
    {"Power", "How many power-up will be in the map"},
    {"Bomb", "How many bombs will be in the map"},
    {"Trigger", TimeHint},
    {"Speed", "How many speed-up will be in the map"},
    {"BombLive", TimeHint},
    {"BombClip", TimeHint},
    {"GodMode", TimeHint},
    {"Freeze", TimeHint},
    {"NoClip", TimeHint},
    {"ShowMap", TimeHint},
    {"Multibomb", TimeHint},
    {"Monster", TimeHint},
};

constexpr const char* AutoBonusHints[9] = {"Trigger", "BombLive", "BombClip",  "GodMode", "Freeze",
                                           "NoClip",  "ShowMap",  "MultiBomb", "Monster"};
}  // namespace

// The form itself, its five groups, our sudden-death row under them and the OK button across
// the bottom.
void TOptions::BuildControls() {
  setObjectName("Options");
  setWindowTitle("Options");
  setFont(SansSerifStandIn(11));
  setFixedSize(611, 430);  // the client area of a 619 x 431 window and our row of 26 pixels
  BuildArenaAndPlayers();
  BuildMapSettings();
  BuildKeyLists();
  BuildMisc();
  BuildSuddenDeathRow();
  Button1 = Place(new QPushButton("OK", this), "Button1", QRect(0, 402, 609, 25));
  Button1->setAutoDefault(false);
}

// Arena size, then one row per player: enabled, remote, name, and who plays it.
void TOptions::BuildArenaAndPlayers() {
  QGroupBox* arena = GroupBox[1] = Box(this, 1, "Size of battle arena:", QRect(0, 0, 129, 89));
  Label(arena, "Width:", QRect(8, 24, 44, 14));
  SpinEdit[SpinArenaWidth] = NewSpin(arena, SpinArenaWidth, QRect(52, 20, 68, 22),
                                     "Width of the Map. (must be odd number)");
  Label(arena, "Height:", QRect(8, 56, 44, 14));
  SpinEdit[SpinArenaHeight] = NewSpin(arena, SpinArenaHeight, QRect(52, 52, 68, 22),
                                      "Height of the Map. (must be odd number)");

  QGroupBox* players = GroupBox[2] = Box(this, 2, "Players:", QRect(0, 88, 129, 121));
  for (int p = 0; p < PlayerSlots; ++p) {
    const int y = 18 + 25 * p;
    const QString enabled = p < 2 ? QString("Player %1 enabled (right click to show hidden option)")
                                  : QString("Player %1 enabled");
    CheckBox[1 + p] =
        Place(new QCheckBox(players), QString("CheckBox%1").arg(1 + p), QRect(6, y + 2, 17, 17));
    CheckBox[1 + p]->setToolTip(enabled.arg(p + 1));
    CheckBox[5 + p] =
        Place(new QCheckBox(players), QString("CheckBox%1").arg(5 + p), QRect(24, y + 2, 17, 17),
              "Remote: steered over the network (on the server, a player a client plays; on a "
              "client, a player this machine plays).");
    Edit[3 + p] = Place(new QLineEdit(players), QString("Edit%1").arg(3 + p), QRect(44, y, 54, 21));
    Edit[3 + p]->setToolTip(QString("Name of player %1").arg(p + 1));
    BuildComputerButton(players, p + 1, QRect(100, y, 23, 21));
  }
  CheckBox[1]->installEventFilter(this);
  CheckBox[2]->installEventFilter(this);
}

// A button whose menu chooses who plays the player: a person, or the computer at a level;
// it shows "-" or the level's first letter.
void TOptions::BuildComputerButton(QGroupBox* players, int player, QRect r) {
  auto* button = Computer[player] =
      Place(new QPushButton(players), QString("Computer%1").arg(player), r,
            QString("Player %1 is played by a person, or by the computer (easy, normal or hard)")
                .arg(player)
                .toUtf8());
  button->setAutoDefault(false);
  button->setStyleSheet("QPushButton::menu-indicator { image: none; width: 0px; }");
  auto* menu = new QMenu(button);
  for (uint8_t level = BotOff; level <= BotHard; ++level) {
    QString text = level == BotOff ? "Person" : "Computer: " + LevelName(level);
    connect(menu->addAction(text), &QAction::triggered, this,
            [this, player, level] { ChooseComputer(player, level); });
  }
  button->setMenu(menu);
}

// Two columns of bonus counts, then woods, picture and the hint line.
void TOptions::BuildMapSettings() {
  QGroupBox* map = GroupBox[3] = Box(this, 3, "Map settings", QRect(136, 0, 297, 209));
  for (int i = 0; i < 12; ++i) {
    const int x = i < 6 ? 8 : 152, y = 16 + 25 * (i % 6);
    Label(map, BonusFields[i].Label, QRect(x, y + 4, 58, 14));
    SpinEdit[SpinFirstBonus + i] =
        NewSpin(map, SpinFirstBonus + i, QRect(x + 58, y, 76, 22), BonusFields[i].Hint);
  }
  Label(map, "Woods:", QRect(8, 170, 58, 14));
  SpinEdit[SpinWoods] =
      NewSpin(map, SpinWoods, QRect(66, 166, 76, 22), "How many woods will be in the map");
  SpinEdit[SpinWoods]->SetLimits(-1, 200);
  Label(map, "Picture:", QRect(152, 170, 44, 14));
  Edit[1] = Place(new QLineEdit(map), "Edit1", QRect(196, 166, 94, 22),
                  "Type of map. Be carefull with this setting. Some types included, and you may "
                  "draw your own type.");
  Label(map, "Hint: double click on some bonuses to edit time.", QRect(8, 191, 282, 14));
}

// Four player lists; the full key list lies hidden over them until a row is picked.
void TOptions::BuildKeyLists() {
  QGroupBox* keys = GroupBox[4] = Box(this, 4, "Player's keys", QRect(0, 208, 433, 161));
  for (int p = 0; p < PlayerSlots; ++p) {
    QGroupBox* player = GroupBox[5 + p] = Box(keys, 5 + p, QString("Player %1").arg(p + 1).toUtf8(),
                                              QRect(6 + 105 * p, 14, 104, 130));
    ListBox[1 + p] = KeyList(player, 1 + p, QRect(2, 16, 100, 110));
  }
  ListBox[5] = Place(new QListWidget(keys), "ListBox5", QRect(8, 16, 417, 129));
  ListBox[5]->setFont(SansSerifStandIn(10));
  ListBox[5]->setFlow(QListView::TopToBottom);
  ListBox[5]->setWrapping(true);
  ListBox[5]->setGridSize(QSize(66, 15));
  ListBox[5]->hide();
  Label(keys, "Hints: 1. double click to change keys. 2. Show hints on some options.",
        QRect(8, 145, 417, 14));
}

// Start values, powers every player starts with, monsters, frame rate, sound and network.
void TOptions::BuildMisc() {
  QGroupBox* misc = GroupBox[9] = Box(this, 9, "Misc", QRect(440, 0, 169, 369));
  const char* const labels[4] = {
      "Bomb time:", "Initial bomb count:", "Initial bomb's len:", "Initial speed (*10):"};
  for (int i = 0; i < 4; ++i) {
    Label(misc, labels[i], QRect(6, 18 + 24 * i, 96, 14));
    SpinEdit[SpinBombTime + i] = NewSpin(misc, SpinBombTime + i, QRect(102, 14 + 24 * i, 60, 22));
  }
  const char* const autoLines[3] = {"Autoinitializate", "these bonuses:", "(Time must be -1)"};
  for (int i = 0; i < 3; ++i) Label(misc, autoLines[i], QRect(6, 113 + 15 * i, 94, 14));
  for (int i = 0; i < 9; ++i)
    CheckBox[9 + i] =
        Place(new QCheckBox(misc), QString("CheckBox%1").arg(9 + i),
              QRect(106 + 20 * (i % 3), 112 + 16 * (i / 3), 17, 16), AutoBonusHints[i]);
  Label(misc, "Monsters count:", QRect(6, 168, 96, 14));
  SpinEdit[SpinMonsters] = NewSpin(misc, SpinMonsters, QRect(102, 164, 60, 22));

  QGroupBox* fps = GroupBox[10] = Box(misc, 10, "Default FPS:", QRect(8, 203, 73, 67));
  const char* const rates[3] = {"60 FPS", "30 FPS", "15 FPS"};
  for (int i = 0; i < 3; ++i)
    RadioButton[1 + i] = Place(new QRadioButton(rates[i], fps), QString("RadioButton%1").arg(1 + i),
                               QRect(6, 15 + 16 * i, 62, 16));
  ListBox[6] = Place(new QListWidget(misc), "ListBox6", QRect(84, 208, 79, 62));
  ListBox[6]->setFont(SansSerifStandIn(10));
  ListBox[6]->setWordWrap(true);  // the long provider names wrap inside the narrow list
  ListBox[6]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  CheckBox[18] = Place(new QCheckBox("Sound on", misc), "CheckBox18", QRect(6, 273, 120, 17));
  Label(misc, "Session name:    Player name:", QRect(6, 291, 157, 14));
  Edit[2] = Place(new QLineEdit(misc), "Edit2", QRect(6, 305, 77, 21));
  Edit[7] = Place(new QLineEdit(misc), "Edit7", QRect(86, 305, 77, 21));
  BuildNetworkRow(misc);
}

// Role, frame rate and the button that asks for the send interval they select.
void TOptions::BuildNetworkRow(QGroupBox* misc) {
  Label(misc, "cl/serv | 60/30/15 | Press to set ", QRect(6, 328, 160, 14));
  SpinEdit[SpinNetRole] =
      NewSpin(misc, SpinNetRole, QRect(4, 343, 38, 21), "0 means server, 1 - client.");
  SpinEdit[SpinNetRole]->SetLimits(0, 1);
  SpinEdit[SpinNetRate] =
      NewSpin(misc, SpinNetRate, QRect(44, 343, 38, 21), "0 - 60 FPS, 1 - 30 fps, 2 - 15 fps.");
  Button2 = Place(new QPushButton("Set this timing", misc), "Button2", QRect(84, 343, 80, 21),
                  "Press to set NET timing for cl/server mode for 60/30/15 fps.");
  Button2->setFont(SansSerifStandIn(10));
  Button2->setAutoDefault(false);
}

// Sudden death on or off, and the seconds a round lasts before its arena closes in.
void TOptions::BuildSuddenDeathRow() {
  SuddenDeath =
      Place(new QCheckBox("Sudden death after", this), "SuddenDeath", QRect(6, 376, 118, 17),
            "A long round closes in: pillars fall on the arena from its edge inwards "
            "and crush whatever stands there, until the round is over.");
  SuddenDeathSeconds = Place(new TSpinEdit(this), "SuddenDeathSeconds", QRect(124, 373, 60, 22),
                             "Seconds a round lasts before the first pillar falls.");
  SuddenDeathSeconds->SetLimits(SuddenDeathSecondsMin, SuddenDeathSecondsMax);
  Label(this, "seconds of a round: then the arena closes in, one falling pillar after another.",
        QRect(190, 377, 416, 14));
}

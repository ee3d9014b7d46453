// The dialog as the player sees it: built-in values, captions, hints and a clean layout.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "OptionsFixture.h"

using DialogLayout = OptionsFixture;

// No settings file is written first, so what shows is what the controls were built with, not a
// loaded record.
TEST_F(DialogLayout, FreshDialogShowsItsBuiltInValues) {
  auto options = Create();
  // Pairs of a SpinEdit number and its value; 14 and 15 are the arena's width and height.
  const std::pair<int, int> spins[] = {{14, 20}, {15, 15}, {1, 20},  {2, 20},   {3, 2},
                                       {4, 12},  {12, 2},  {13, 80}, {16, 160}, {17, 1},
                                       {18, 1},  {19, 15}, {20, 5},  {21, 0},   {22, 0}};
  for (auto [spin, value] : spins) EXPECT_EQ(options->SpinEdit[spin]->value(), value) << spin;
  const std::pair<int, const char*> edits[] = {{1, "map2.bmp"},  {2, "OrbaFulm"}, {3, "Player 1"},
                                               {4, "Player 2"},  {5, "Player 3"}, {6, "Player4"},
                                               {7, "OrbaPlayer"}};
  for (auto [edit, text] : edits) EXPECT_EQ(options->Edit[edit]->text(), text);
  // Boxes 1 to 4 enable the players and 18 is the sound, so a fresh dialog has players 1 and 2 and
  // the sound on, and everything between off.
  for (int box = 1; box <= 18; ++box)
    EXPECT_EQ(options->CheckBox[box]->isChecked(), box <= 2 || box == 18) << box;
  // The second button stands for 30 frames a second.
  EXPECT_TRUE(options->RadioButton[2]->isChecked());
  QStringList keys;
  // A player's list has twelve items: 0 to 5 are the row labels and 6 to 11 the key names beside
  // them.
  for (int i = 6; i < 12; ++i) keys << options->ListBox[4]->item(i)->text();
  EXPECT_EQ(keys, (QStringList{"KP_4", "KP_6", "KP_2", "KP_8", "KP_0", "Enter"}));
  ASSERT_EQ(options->ListBox[5]->count(), KeyCount);
  EXPECT_EQ(options->ListBox[5]->item(83)->text(), "\\");
  // The full key list stays hidden until a double click on a player's row asks for a key.
  EXPECT_TRUE(options->ListBox[5]->isHidden());
  EXPECT_EQ(options->SpinEdit[13]->minimum(), -1);
  EXPECT_EQ(options->SpinEdit[13]->maximum(), 200);
}

TEST_F(DialogLayout, GroupBoxesCaptionsAndHintsAreWhereThePlayersLookForThem) {
  auto options = Create();
  EXPECT_EQ(options->windowTitle(), "Options");
  const struct {
    const char* Name;
    const char* Caption;
    QRect Place;
  } boxes[] = {{"GroupBox1", "Size of battle arena:", {0, 0, 129, 89}},
               {"GroupBox2", "Players:", {0, 88, 129, 121}},
               {"GroupBox3", "Map settings", {136, 0, 297, 209}},
               {"GroupBox4", "Player's keys", {0, 208, 433, 161}},
               {"GroupBox9", "Misc", {440, 0, 169, 369}},
               {"GroupBox10", "Default FPS:", {8, 203, 73, 67}}};
  for (const auto& b : boxes) {
    auto* box = options->findChild<QGroupBox*>(b.Name);
    // ASSERT rather than EXPECT, because the next lines use the pointer.
    ASSERT_TRUE(box) << b.Name;
    EXPECT_EQ(box->title(), b.Caption);
    EXPECT_EQ(box->geometry(), b.Place) << b.Name;
  }
  // The button spans the dialog: its 609 pixels end where GroupBox9 ends, at 440 + 169.
  EXPECT_EQ(options->Button1->geometry(), QRect(0, 402, 609, 25)) << "under the sudden-death row";
  const std::pair<const char*, const char*> hints[] = {
      {"SpinEdit14", "Width of the Map. (must be odd number)"},
      {"CheckBox2", "Player 2 enabled (right click to show hidden option)"},
      {"CheckBox4", "Player 4 enabled"},
      {"CheckBox7",
       "Remote: steered over the network (on the server, a player a client plays; on a client, "
       "a player this machine plays)."},
      {"Edit6", "Name of player 4"},
      {"SpinEdit4", "How many speed-up will be in the map"},
      {"SpinEdit9", "Double click to edit time"},
      {"CheckBox15", "ShowMap"},
      {"ListBox3", "Double click to change"},
      {"SpinEdit22", "0 - 60 FPS, 1 - 30 fps, 2 - 15 fps."},
      {"Button2", "Press to set NET timing for cl/server mode for 60/30/15 fps."}};
  for (auto [name, hint] : hints) {
    auto* w = options->findChild<QWidget*>(name);
    ASSERT_TRUE(w) << name;
    EXPECT_EQ(w->toolTip(), hint) << name;
  }
  QStringList labels;
  // Labels are looked up by their whole text, so the space that ends the last one counts.
  for (auto* l : options->findChildren<QLabel*>()) labels << l->text();
  for (const char* text : {"Hint: double click on some bonuses to edit time.", "Monsters count:",
                           "Hints: 1. double click to change keys. 2. Show hints on some options.",
                           "Session name:    Player name:", "cl/serv | 60/30/15 | Press to set "})
    EXPECT_TRUE(labels.contains(text)) << text;
}

TEST_F(DialogLayout, NothingIsCutOffOrOverlapping) {
  auto options = Create();
  options->show();
  const auto widgets = options->findChildren<QWidget*>();
  for (QWidget* w : widgets) {
    // Widgets without an object name are left out, as are those hidden on purpose, such as the
    // full key list.
    if (w->isHidden() || w->objectName().isEmpty()) continue;
    // A widget's geometry is in its parent's coordinates, so it is held against the parent's own
    // rectangle.
    const QRect inParent = w->parentWidget()->rect();
    EXPECT_TRUE(inParent.contains(w->geometry())) << w->objectName().toStdString();
    QString text;
    // At most one of these casts succeeds; for other widgets the text stays empty and their own
    // turn ends after the containment check.
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
    int room = w->width();  // less the tick box of check and radio boxes, a push button's margin
    // Button1, 609 wide, leaves 603 for its caption; a check box of 100 would leave 80.
    if (qobject_cast<QAbstractButton*>(w)) room -= qobject_cast<QPushButton*>(w) ? 6 : 20;
    if (text.isEmpty()) continue;
    EXPECT_LE(w->fontMetrics().horizontalAdvance(text), room) << w->objectName().toStdString();
    // Only siblings are compared, since their geometries share one coordinate system. A widget
    // without text still comes up here as the other one of a pair.
    for (QWidget* other : widgets) {
      if (other == w || other->parentWidget() != w->parentWidget() || other->isHidden() ||
          other->objectName().isEmpty())
        continue;
      const QRect shared =
          w->geometry().intersected(other->geometry());  // frames may share an edge
      // A strip one pixel thick is allowed: GroupBox1 covers rows 0 to 88 and GroupBox2 starts at
      // row 88, so they share that row.
      EXPECT_TRUE(shared.isEmpty() || shared.width() == 1 || shared.height() == 1)
          << w->objectName().toStdString() << " / " << other->objectName().toStdString();
    }
  }
  for (int p = 1; p <= 4; ++p) {  // six rows a column, every name whole
    QListWidget* list = options->ListBox[p];
    for (int i = 0; i < 12; ++i) {
      const QRect r = list->visualItemRect(list->item(i));
      // Labels start at the left edge and names in a second column, so an item's left is above 0
      // exactly from item 6 on.
      EXPECT_EQ(r.left() > 0, i >= 6) << p << " " << i;
      // Each item lies wholly in the viewport, so no row needs scrolling to be read.
      EXPECT_TRUE(list->viewport()->rect().contains(r)) << p << " " << i;
    }
  }
}

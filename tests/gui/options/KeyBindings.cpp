// Changing a binding: a row of a player's list, then a key of the full list.
#include "OptionsFixture.h"

using KeyBindings = OptionsFixture;

TEST_F(KeyBindings, BombOfPlayerTwoBecomesGreyPlus) {
  auto options = Create();
  options->show();
  EXPECT_FALSE(options->ListBox[5]->isVisible());
  DoubleClickItem(options->ListBox[2], 4);
  EXPECT_TRUE(options->ListBox[5]->isVisible());
  EXPECT_EQ(options->ListBox[5]->geometry(), QRect(8, 16, 417, 129));
  DoubleClickItem(options->ListBox[5], 27);
  EXPECT_EQ(Settings.PlayerKeys[1][4], 27);
  EXPECT_EQ(options->ListBox[2]->item(10)->text(), "Grey +");
  EXPECT_FALSE(options->ListBox[5]->isVisible());
}

TEST_F(KeyBindings, LeftOfPlayerOneBecomesAAndReachesTheNextRound) {
  auto options = Create();
  options->show();
  DoubleClickItem(options->ListBox[1], 0);
  DoubleClickItem(options->ListBox[5], 46);
  EXPECT_EQ(Settings.PlayerKeys[0][2], 46);
  uint8_t codes[6];
  PlayerKeyCodes(0, codes);
  EXPECT_EQ(codes[2], 65);
}

TEST_F(KeyBindings, EveryItemChangesTheByteOfItsRow) {
  auto options = Create();
  options->show();
  for (int item = 0; item < 12; ++item) {
    const int row = item % 6, key = 30 + item;
    DoubleClickItem(options->ListBox[3], item);
    EXPECT_EQ(PendingKeyRow, row);
    EXPECT_EQ(PendingKeyPlayer, 2);
    DoubleClickItem(options->ListBox[5], key);
    EXPECT_EQ(Settings.PlayerKeys[2][KeyRowByte[row]], key) << "item " << item;
    EXPECT_EQ(options->ListBox[3]->item(6 + row)->text().toStdString(), KeyNames[key]);
  }
  EXPECT_EQ(std::vector<int>(KeyRowByte, KeyRowByte + 6), (std::vector<int>{2, 3, 1, 0, 4, 5}));
}

TEST_F(KeyBindings, FileGroupIsShownInRowOrder) {
  TGameSettings s = BuiltInSettings();
  const uint8_t group[6] = {3, 2, 0, 1, 5, 4};
  std::memcpy(s.PlayerKeys[2], group, 6);
  s.PlayerKeys[3][0] = 200;  // past the table
  WriteFile(s);
  auto options = Create();
  QStringList shown;
  for (int i = 0; i < 12; ++i) shown << options->ListBox[3]->item(i)->text();
  EXPECT_EQ(shown, (QStringList{"Left:", "Right:", "Down:", "Up:", "Bomb:", "Trigger:", "Left",
                                "Right", "Down", "Up", "Space", "Enter"}));
  EXPECT_EQ(options->ListBox[4]->item(9)->text(), "(none)");
}

TEST_F(KeyBindings, ChangeIgnoresPlayersOutsideTheFour) {
  auto options = Create();
  options->change(6, 5, 4);
  options->change(6, 5, -1);
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(options->ListBox[p]->item(6)->text(), "KP_4");
  options->change(6, 5, 3);
  EXPECT_EQ(options->ListBox[4]->item(6)->text(), "Space");
}

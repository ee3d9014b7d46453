// Changing a binding: a row of a player's list, then a key of the full list.
#include "OptionsFixture.h"

using KeyBindings = OptionsFixture;

// A double click on an item of a player's list and one on a key: the key's index goes to the
// row's byte of the player's group (rows Left, Right, Down, Up, Bomb, Trigger are bytes 2, 3, 1,
// 0, 4, 5; the label and the name beside it are one row), the list shows the key's name, and the
// next round set-up gives the player the key's code.
TEST_F(KeyBindings, EachPickStoresTheKeyInItsRowsByteAndShowsItsName) {
  const struct {
    int Player, Item, Key, Byte;
    const char* Name;
    int Code;
  } picks[] = {
      {2, 4, 27, 4, "Grey +", 107},   {1, 0, 46, 2, "A", 65},
      {3, 0, 30, 2, "Grey /", 111},   {3, 1, 31, 3, "Num Lock", 144},
      {3, 2, 32, 1, "Caps Lock", 20}, {3, 3, 33, 0, "Scrol Lock", 145},
      {3, 4, 34, 4, "F1", 112},       {3, 5, 35, 5, "F2", 113},
      {3, 6, 36, 2, "F3", 114},       {3, 7, 37, 3, "F4", 115},
      {3, 8, 38, 1, "F5", 116},       {3, 9, 39, 0, "F6", 117},
      {3, 10, 40, 4, "F7", 118},      {3, 11, 41, 5, "F8", 119},
  };
  auto options = Create();
  options->show();
  for (const auto& pick : picks) {
    const int row = pick.Item % 6;
    EXPECT_FALSE(options->ListBox[5]->isVisible());
    DoubleClickItem(options->ListBox[pick.Player], pick.Item);
    EXPECT_EQ(PendingKeyRow, row);
    EXPECT_EQ(PendingKeyPlayer, pick.Player - 1);
    EXPECT_TRUE(options->ListBox[5]->isVisible());
    EXPECT_EQ(options->ListBox[5]->geometry(), QRect(8, 16, 417, 129));
    DoubleClickItem(options->ListBox[5], pick.Key);
    EXPECT_EQ(Settings.PlayerKeys[pick.Player - 1][pick.Byte], pick.Key) << pick.Name;
    EXPECT_EQ(options->ListBox[pick.Player]->item(6 + row)->text(), pick.Name);
    EXPECT_FALSE(options->ListBox[5]->isVisible());
    uint8_t codes[6];
    PlayerKeyCodes(pick.Player - 1, codes);
    EXPECT_EQ(codes[pick.Byte], pick.Code) << pick.Name;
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

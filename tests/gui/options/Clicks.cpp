// The hidden warrior look and the default provider: changed at once, with a notice.
#include <QCheckBox>

#include "OptionsFixture.h"
#include "net/Providers.h"

using OptionClicks = OptionsFixture;

// A right click flips the player's warrior flag and posts a notice, but must leave the tick alone,
// since that is the player's enabled setting. Only boxes 1 and 2 react this way.
TEST_F(OptionClicks, RightClickTogglesTheWarriorLookOfPlayersOneAndTwo) {
  auto options = Create();
  // Whatever opening the dialog reported is dropped, so the exact comparison below sees just the
  // clicks' notices.
  nulls_.Window.Messages.clear();
  const bool ticked = options->CheckBox[1]->isChecked();
  QTest::mouseClick(options->CheckBox[1], Qt::RightButton);
  EXPECT_EQ(Settings.PlayerWarcraft[0], 1);
  QTest::mouseClick(options->CheckBox[1], Qt::RightButton);
  EXPECT_EQ(Settings.PlayerWarcraft[0], 0);
  QTest::mouseClick(options->CheckBox[2], Qt::RightButton);
  EXPECT_EQ(Settings.PlayerWarcraft[1], 1);
  EXPECT_EQ(options->CheckBox[1]->isChecked(), ticked);
  EXPECT_EQ(nulls_.Window.Messages,
            (std::vector<std::string>{"isPlayer1 warcraft: TRUE", "isPlayer1 warcraft: FALSE",
                                      "isPlayer2 warcraft: TRUE"}));
  // The counterparts: a left click on box 1 and a right click on box 3 change no warrior flag and
  // add no fourth notice.
  QTest::mouseClick(options->CheckBox[1], Qt::LeftButton);
  QTest::mouseClick(options->CheckBox[3], Qt::RightButton);
  EXPECT_EQ(Settings.PlayerWarcraft[0], 0);
  EXPECT_EQ(Settings.PlayerWarcraft[2], 0);
  EXPECT_EQ(nulls_.Window.Messages.size(), 3u);
}

TEST_F(OptionClicks, ClickedProviderBecomesTheDefaultCutTo200) {
  auto options = Create();
  QListWidget* list = options->ListBox[6];
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text().toStdString(), ProviderNames()[0]);
  EXPECT_EQ(list->item(1)->text().toStdString(), ProviderNames()[1]);
  nulls_.Window.Messages.clear();
  // Item views take mouse events on their viewport, and visualItemRect gives the place in the same
  // coordinates.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(Settings.DefaultProvider.Str(), ProviderNames()[1]);
  const std::string longName(250, 'p');
  list->addItem(QString::fromStdString(longName));
  // The added name is row 2, after the two providers; 250 letters go in and 200 are stored and
  // announced.
  list->setCurrentRow(2);
  options->ProviderClick();
  EXPECT_EQ(Settings.DefaultProvider.Str(), longName.substr(0, 200));
  EXPECT_EQ(nulls_.Window.Messages,
            (std::vector<std::string>{"Default provider name is " + ProviderNames()[1],
                                      "Default provider name is " + longName.substr(0, 200)}));
}

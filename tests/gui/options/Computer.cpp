// Our own computer players' file beside fulm.ini, read at start-up and written by OK, and the
// button of each player in the Players group that chooses who plays it.
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <fstream>

#include "OptionsFixture.h"
#include "settings/qt/ComputerFile.h"

namespace {
class ComputerFile : public OptionsFixture {
 protected:
  static void WriteText(const std::string& text) { std::ofstream(ComputerFileName) << text; }
  // Picks the entry of player `player`'s menu as the user does: "Person" or "Computer: LEVEL".
  static void Choose(TOptions& o, int player, const QString& entry) {
    for (QAction* a : o.Computer[player]->menu()->actions())
      if (a->text() == entry) return a->trigger();
    ADD_FAILURE() << "no entry " << entry.toStdString();
  }
  static std::vector<std::string> ButtonTexts(const TOptions& o) {
    std::vector<std::string> texts;
    for (int p = 1; p <= 4; ++p) texts.push_back(o.Computer[p]->text().toStdString());
    return texts;
  }
};

// What start-up makes of the file: levels by name, anything else none, no message ever.
TEST_F(ComputerFile, IsReadAtStartUpAndAFaultMeansNoComputerPlayer) {
  struct TCase {
    const char* Text;  // nullptr: no file
    uint8_t Levels[4];
    bool TakeOver;
    uint8_t TakeOverLevel;
  } cases[] = {
      {nullptr, {0, 0, 0, 0}, true, BotNormal},
      {"[Computer]\nPlayer2=easy\nPlayer3=NORMAL\nPlayer4=hard\nTakeOver=false\n"
       "TakeOverLevel=hard\n",
       {0, 1, 2, 3},
       false,
       BotHard},
      {"[Computer]\nPlayer1=expert\nPlayer2=3\nTakeOverLevel=off\n", {0, 0, 0, 0}, true, BotNormal},
      {"[Computer]\nPlayer1=hard\nPlayer2=superhard\n", {3, 0, 0, 0}, true, BotNormal},
      {"\x01\x02\xff garbage [[[ =\n", {0, 0, 0, 0}, true, BotNormal},
      {"[Other]\nPlayer1=hard\n", {0, 0, 0, 0}, true, BotNormal},
  };
  WriteFile(BuiltInSettings());
  for (const TCase& c : cases) {
    std::filesystem::remove(ComputerFileName);
    if (c.Text) WriteText(c.Text);
    auto options = Create();
    for (int p = 0; p < 4; ++p)
      EXPECT_EQ(BotSettings.Level[p], c.Levels[p]) << (c.Text ? c.Text : "no file") << p;
    EXPECT_EQ(BotSettings.TakeOver, c.TakeOver) << (c.Text ? c.Text : "no file");
    EXPECT_EQ(BotSettings.TakeOverLevel, c.TakeOverLevel) << (c.Text ? c.Text : "no file");
  }
  EXPECT_TRUE(nulls_.Window.Messages.empty());
  EXPECT_TRUE(nulls_.Window.Errors.empty());
}

// The buttons show who plays; OK writes our file and leaves fulm.ini its 752 bytes.
TEST_F(ComputerFile, ButtonsChooseAndOkWritesTheFile) {
  WriteFile(BuiltInSettings());
  WriteText("[Computer]\nPlayer4=hard\n");
  auto options = Create();
  EXPECT_EQ(ButtonTexts(*options), (std::vector<std::string>{"-", "-", "-", "H"}));
  Choose(*options, 2, "Computer: easy");
  Choose(*options, 3, "Computer: normal");
  Choose(*options, 4, "Person");
  EXPECT_EQ(ButtonTexts(*options), (std::vector<std::string>{"-", "E", "N", "-"}));
  EXPECT_EQ(BotSettings.Level[3], BotHard);  // nothing changes before OK
  options->Button1->click();
  EXPECT_EQ(FileBytes().size(), 752u);
  const uint8_t want[4] = {BotOff, BotEasy, BotNormal, BotOff};
  TBotSettings saved = ReadComputerFile(ComputerFileName);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(saved.Level[p], want[p]) << p;
    EXPECT_EQ(BotSettings.Level[p], want[p]) << p;
  }
  EXPECT_TRUE(saved.TakeOver);
}

// Each button sits in its player's row of the Players group, after the name, and says what
// it is for.
TEST_F(ComputerFile, ButtonsSitInThePlayersRows) {
  WriteFile(BuiltInSettings());
  auto options = Create();
  for (int p = 1; p <= 4; ++p) {
    QPushButton* b = options->Computer[p];
    EXPECT_EQ(b->parentWidget(), static_cast<QWidget*>(options->GroupBox[2])) << p;
    EXPECT_EQ(b->geometry().top(), options->Edit[2 + p]->geometry().top()) << p;
    EXPECT_GT(b->geometry().left(), options->Edit[2 + p]->geometry().right()) << p;
    EXPECT_TRUE(b->toolTip().contains("computer")) << p;
    EXPECT_EQ(b->menu()->actions().size(), 4) << p;
  }
}
}  // namespace

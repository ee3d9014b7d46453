// The main window as a player meets it: labels, menus, check marks and the first round.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "platform/Keyboard.h"
#include "platform/Random.h"
#include "platform/qt/SurfaceWidget.h"
#include "players/players.h"
#include "settings/Extras.h"
#include "settings/qt/ExtrasFile.h"
#include "settings/settings.h"
#include "shell/qt/CommandLine.h"
#include "shell/qt/MainForm.h"
#include "shell/shell.h"
#include "support/BoxCloser.h"
#include "support/CleanGame.h"
#include "support/ScreenPixels.h"

namespace {
// A main window started in a folder with or without the pictures; it puts in its own platform
// pieces.
class MainWindow : public CleanGame {
 protected:
  void SetUp() override {
    CleanGame::SetUp();
    old_ = QDir::currentPath();
    ASSERT_TRUE(dir_.isValid());
    QDir::setCurrent(dir_.path());
  }
  void TearDown() override {
    form_.reset();
    QDir::setCurrent(old_);
    CleanGame::TearDown();
  }
  void CopyPictures() {
    for (const char* name : {"players.bmp", "map.bmp", "map2.bmp", "bombfir2.bmp", "explose.bmp",
                             "warrior.bmp", "monsters1.bmp", "invul.bmp"})
      QFile::copy(QString(OF_SOURCE_DIR) + "/assets/" + name, dir_.filePath(name));
  }
  void Open() {
    form_ = std::make_unique<TMainForm>();
    form_->show();
    form_->Prepare();
  }
  // Two players with no monsters on a w x h arena of the second tile set; player 1 on the
  // arrow keys, Space and Shift.
  static void SetArena(int w, int h) {
    Settings.ArenaWidth = w;
    Settings.ArenaHeight = h;
    Settings.PlayerEnabled[0] = Settings.PlayerEnabled[1] = 1;
    Settings.MonsterCount = -1;
    Settings.MapPicture.Set("map2.bmp");
    const uint8_t keys[6] = {3, 2, 0, 1, 5, 6};
    std::copy_n(keys, 6, Settings.PlayerKeys[0]);
  }
  // The draw records of this frame of slot `image` with a pattern from `pattern` on.
  static std::vector<TDrawRecord> RecordsOf(int image, int pattern) {
    std::vector<TDrawRecord> out;
    for (int i = 0; i < DrawCount; ++i)
      if (FrameBuffer.DrawList[i].Image == image && FrameBuffer.DrawList[i].Pattern >= pattern)
        out.push_back(FrameBuffer.DrawList[i]);
    return out;
  }
  TSurfaceWidget* Draw() const { return form_->findChild<TSurfaceWidget*>("DXDraw"); }

  BoxCloser boxes_;
  QTemporaryDir dir_;
  QString old_;
  std::unique_ptr<TMainForm> form_;
};
}  // namespace

TEST_F(MainWindow, MenuTreeHasEveryItemWithItsCaptionAndKind) {
  CopyPictures();
  Open();
  struct Item {
    const char* name;
    const char* caption;
    bool checkable;
    bool checked;
  };
  const Item items[] = {{"Start1", "&Start", false, false},
                        {"Options1", "&Options", false, false},
                        {"Sound1", "Sound", true, false},
                        {"Exit1", "E&xit", false, false},
                        {"N60Framespersecond1", "60 Frames per second", true, false},
                        {"N30Framespersecond1", "30 Frames per second", true, true},
                        {"N15Framespersecond1", "15 Frames per second", true, false},
                        {"spec1", "Crash system ;-)", true, false},
                        {"IsServer1", "Is Server", true, false},
                        {"IsClient1", "Is Client", true, false},
                        {"Connect1", "Connect", false, false},
                        {"SetNetSpeed1", "Set Net Speed", false, false},
                        {"Chat1", "Chat", true, false}};
  for (const Item& i : items) {
    QAction* a = form_->Item(i.name);
    ASSERT_NE(a, nullptr) << i.name;
    EXPECT_EQ(a->text(), i.caption);
    EXPECT_EQ(a->isCheckable(), i.checkable) << i.name;
    EXPECT_EQ(a->isChecked(), i.checked) << i.name;
  }
  QStringList tops;
  for (QAction* a : form_->menuBar()->actions()) tops << a->text();
  EXPECT_EQ(tops, (QStringList{"&Game", "FPS", "Net Options", "Chat"}));
}

TEST_F(MainWindow, FrameRateItemsAreOneRadioGroupMirroredFromTheGame) {
  CopyPictures();
  Open();
  form_->Item("N15Framespersecond1")->trigger();
  EXPECT_TRUE(Menu.Fps15);
  EXPECT_FALSE(Menu.Fps30);
  EXPECT_FALSE(form_->Item("N30Framespersecond1")->isChecked());
  Choose60Fps();
  form_->SyncMenu();
  EXPECT_TRUE(form_->Item("N60Framespersecond1")->isChecked());
  EXPECT_FALSE(form_->Item("N15Framespersecond1")->isChecked());
  form_->Item("spec1")->trigger();
  EXPECT_TRUE(Menu.ClearEveryFrame);
}

TEST_F(MainWindow, StartsWithTitleAndVersionAndStatus) {
  CopyPictures();
  Open();
  EXPECT_EQ(form_->findChild<QLabel*>("Label1")->text(), "Orba Fulm");
  // The credits line tells a newcomer how to begin and where the keys are, all of it seen.
  const QLabel* credits = form_->findChild<QLabel*>("Label2");
  EXPECT_TRUE(credits->text().startsWith("Ver 1.0."));
  for (const char* words : {"Game, Start, then Enter", "Game, Options"})
    EXPECT_TRUE(credits->text().contains(words)) << words;
  EXPECT_LE(credits->fontMetrics().horizontalAdvance(credits->text()), credits->width());
  EXPECT_EQ(form_->statusBar()->currentMessage(), "Satus:");
  EXPECT_TRUE(boxes_.Texts.isEmpty()) << boxes_.Texts.join("|").toStdString();
  QTest::keyClick(form_.get(), Qt::Key_A);
  EXPECT_EQ(form_->statusBar()->currentMessage(), "Status:97");
}

TEST_F(MainWindow, MissingPictureShowsTheLoaderErrorAndTheGameRunsOn) {
  Open();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !boxes_.Texts.isEmpty(); }));
  ASSERT_EQ(boxes_.Texts.size(), 1);
  EXPECT_TRUE(boxes_.Texts[0].contains("players.bmp")) << boxes_.Texts[0].toStdString();
  EXPECT_EQ(NetCadence, 0) << "the rest of the start-up is skipped";
  form_->Item("N60Framespersecond1")->trigger();
  EXPECT_EQ(CurrentFps, 60);
}

TEST_F(MainWindow, FirstRoundSizesTheWindowToTheArena) {
  CopyPictures();
  Open();
  Settings.ArenaWidth = 21;
  Settings.ArenaHeight = 15;
  Settings.PlayerEnabled[0] = Settings.PlayerEnabled[1] = 1;
  Settings.MapPicture.Set("map2.bmp");
  Settings.BombTime = 160;
  Settings.MonsterCount = -1;
  form_->Item("Start1")->trigger();
  EXPECT_TRUE(boxes_.Texts.isEmpty()) << boxes_.Texts.join("|").toStdString();
  QWidget* draw = form_->findChild<QWidget*>("DXDraw");
  EXPECT_EQ(draw->size(), QSize(672, 480));
  EXPECT_EQ(form_->Frame().size(), QSize(672, 480));
  Settings.MapPicture.Set("nothing-here.bmp");
  QTest::keyClick(form_.get(), Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !boxes_.Texts.isEmpty(); }));
  ASSERT_EQ(boxes_.Texts.size(), 1) << "a map picture that cannot be loaded";
  EXPECT_TRUE(Waiting) << "the game stays on the score screen";
}

// Alt+Enter twice gives back the window and its drawing control as they were: the thin strip
// over the title before the first round, the arena after it.
TEST_F(MainWindow, AltEnterSwitchesToFullScreenAndBackToASizeableWindow) {
  CopyPictures();
  Open();
  Settings.ArenaWidth = Settings.ArenaHeight = 9;
  Settings.PlayerEnabled[0] = 1;
  Settings.MonsterCount = -1;
  QWidget* draw = form_->findChild<QWidget*>("DXDraw");
  for (bool round : {false, true}) {
    if (round) form_->Item("Start1")->trigger();
    const QRect control = round ? QRect(0, 0, 288, 288) : QRect(0, 0, 433, 17);
    ASSERT_EQ(draw->geometry(), control);
    const QSize window = form_->size();
    uint32_t seed = RandSeed;
    QTest::keyClick(form_.get(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(form_->isFullScreen());
    EXPECT_FALSE(form_->menuBar()->isVisible());
    EXPECT_TRUE(Platform.Surface->Initialized());
    EXPECT_TRUE(Platform.Timer->Enabled()) << "initialising the surface starts the timer";
    EXPECT_EQ(RandSeed, seed) << "Alt+Enter is no Enter for the score screen";
    QTest::keyClick(form_.get(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_FALSE(form_->isFullScreen());
    EXPECT_TRUE(form_->menuBar()->isVisible());
    EXPECT_EQ(form_->size(), window) << "the size before full screen";
    EXPECT_EQ(draw->geometry(), control) << "the drawing control as it was";
    EXPECT_LT(form_->minimumWidth(), window.width()) << "left sizeable";
    EXPECT_GT(form_->maximumHeight(), window.height()) << "left sizeable";
  }
}

// A round whose arena is larger or smaller than the last one sizes the window and the drawing
// control to it, so that the whole arena is seen; one of the same size moves nothing.
TEST_F(MainWindow, EveryRoundShowsItsWholeArena) {
  CopyPictures();
  Open();
  const QSize arenas[] = {{21, 15}, {31, 21}, {9, 7}, {9, 7}};
  for (QSize arena : arenas) {
    SetArena(arena.width(), arena.height());
    const QPoint placed(40, 30);
    form_->move(placed);
    const QSize pixels = arena * 32;
    const bool same = form_->Frame().size() == pixels;
    form_->Item("Start1")->trigger();
    QTest::keyClick(form_.get(), Qt::Key_Return);
    EXPECT_EQ(Draw()->geometry(), QRect(QPoint(0, 0), pixels)) << arena.width();
    EXPECT_EQ(form_->centralWidget()->size(), pixels) << arena.width();
    EXPECT_EQ(form_->Frame().size(), pixels) << arena.width();
    EXPECT_EQ(form_->pos(), same ? placed : form_->CopyOffset() + QPoint(2, 2)) << arena.width();
  }
}

TEST_F(MainWindow, DesignedBorderOffersNoMaximiseUntilFullScreenWasLeft) {
  CopyPictures();
  Open();
  const Qt::WindowFlags flags = form_->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(form_->minimumSize(), form_->maximumSize()) << "the designed border is not sizeable";
  QTest::keyClick(form_.get(), Qt::Key_Return, Qt::AltModifier);
  EXPECT_FALSE(form_->windowFlags() & Qt::WindowMaximizeButtonHint);
  QTest::keyClick(form_.get(), Qt::Key_Return, Qt::AltModifier);
  EXPECT_TRUE(form_->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form_->isVisible());
}

// Going over every item of every menu (as the mouse or the arrow keys do) leaves the status
// line as the game last set it.
TEST_F(MainWindow, StatusLineSurvivesTheMenus) {
  CopyPictures();
  Open();
  for (const char* status : {"Satus:", "Status:97"}) {
    if (QString(status) != "Satus:") QTest::keyClick(form_.get(), Qt::Key_A);
    for (QAction* top : form_->menuBar()->actions()) {
      form_->menuBar()->setActiveAction(top);  // opens its menu, if it has one
      EXPECT_EQ(form_->statusBar()->currentMessage(), status) << top->text().toStdString();
      QMenu* menu = top->menu();
      if (!menu) continue;
      ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
      for (QAction* item : menu->actions()) {
        menu->setActiveAction(item);
        EXPECT_EQ(form_->statusBar()->currentMessage(), status) << item->text().toStdString();
      }
      menu->close();
    }
  }
}

// Full screen shows the arena at the largest size that fits, centred on black.
TEST_F(MainWindow, FullScreenScalesTheArenaCentredOnBlack) {
  CopyPictures();
  Open();
  SetArena(21, 15);
  form_->Item("Start1")->trigger();
  QTest::keyClick(form_.get(), Qt::Key_Return, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([this] { return form_->isFullScreen(); }));
  const QSize screen = form_->screen()->geometry().size();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Draw()->size() == screen; }));
  const QRect shown = Draw()->FrameRect();
  EXPECT_EQ(shown.size(), QSize(672, 480).scaled(screen, Qt::KeepAspectRatio));
  EXPECT_EQ(shown.center(), Draw()->rect().center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return OnScreen(*Draw()) == WholeFrame(*Draw()); }));
  EXPECT_EQ(OnScreen(*Draw()).pixel(0, 0), qRgb(0, 0, 0));
}

// Played frames (players walking, bombs, flames, power letters, the frame counter) shown
// only where they changed are what a whole repaint shows: pixel for pixel in the designed
// window, scaled in full screen and in a window made larger.
TEST_F(MainWindow, ShownFramesAreWhatAWholeRepaintShows) {
  CopyPictures();
  Open();
  SetArena(11, 9);
  Settings.InitialSpeed = 15;
  Settings.InitialBombs = 2;
  Settings.InitialBombLength = 2;
  Settings.BombTime = 30;
  Settings.WoodCount = 30;
  form_->Item("Start1")->trigger();
  QTest::keyClick(form_.get(), Qt::Key_Return);
  QTest::keyClick(form_.get(), Qt::Key_0);  // the frame counter
  const uint8_t* keys = Players[0].Keys;    // Up, Down, Left, Right, Bomb, Trigger
  const std::vector<std::vector<uint8_t>> held = {{keys[3], keys[4]}, {keys[1]}, {keys[3]},
                                                  {keys[1], keys[4]}, {keys[2]}, {}};
  int flames = 0, steps = 0;  // frames that drew flames, frames where player 1 had moved
  const int startX = Players[0].X;
  enum { Designed, FullScreen, Larger };
  for (int place : {Designed, FullScreen, Larger}) {
    if (place != Designed) QTest::keyClick(form_.get(), Qt::Key_Return, Qt::AltModifier);
    if (place == Larger) form_->resize(form_->size() + QSize(300, 130));
    Platform.Timer->SetEnabled(false);  // the test plays the frames
    for (int frame = 0; frame < 120; ++frame) {
      Keyboard.ReleaseAll();
      for (uint8_t vk : held[frame / 20]) Keyboard.Press(vk);
      form_->Guard(FrameTick);
      flames += !RecordsOf(SlotBombs, 28).empty();
      steps += Players[0].X != startX;
      if (frame % 4 != 3) continue;  // flips pile up between paints
      (void)QTest::qWaitFor([&] { return OnScreen(*Draw()) == WholeFrame(*Draw()); }, 500);
      ASSERT_EQ(OnScreen(*Draw()), WholeFrame(*Draw())) << "place " << place << ", frame " << frame;
    }
  }
  Keyboard.ReleaseAll();
  EXPECT_GT(flames, 10);
  EXPECT_GT(steps, 10);
}

// --input takes a script in the simulator's format (and its value from Qt's options); a
// script that cannot be read or parsed is an error of the command line.
TEST_F(MainWindow, InputScriptIsReadFromTheCommandLine) {
  const std::string good = dir_.filePath("good.txt").toStdString();
  const std::string bad = dir_.filePath("bad.txt").toStdString();
  std::ofstream(good) << "# walk\n0 39 17\n30 r1=8\n60\n";
  std::ofstream(bad) << "0 39\n5 x\n";
  struct {
    std::string File;
    size_t Lines;
    std::string Error;
  } cases[] = {{good, 3, ""},
               {bad, 0, "input line 2 is not valid: 5 x"},
               {dir_.filePath("none.txt").toStdString(), 0, "cannot read input file "}};
  for (const auto& c : cases) {
    std::vector<std::string> args = {"orbafulm", "--input", c.File, "-platform", "offscreen"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(args.size());
    TCommandLine line = TakeCommandLine(argc, argv.data());
    EXPECT_EQ(argc, 3) << "Qt keeps its own option";
    EXPECT_EQ(line.Script.size(), c.Lines) << c.File;
    EXPECT_EQ(line.Error.substr(0, c.Error.size()), c.Error) << c.File;
    EXPECT_EQ(line.Error.empty(), c.Error.empty()) << c.File;
  }
}

// The script's keys are held from their tick on in the window, and Enter follows every round
// that ends.
TEST_F(MainWindow, InputScriptPlaysItsKeysAndEntersEveryNextRound) {
  CopyPictures();
  Open();
  SetArena(9, 7);
  Settings.PlayerEnabled[1] = 0;  // one player: the round ends after three seconds
  Settings.InitialSpeed = 15;
  Choose60Fps();
  TCommandLine line;
  line.Input = "walk.txt";
  line.Script = {{0, {VK_RIGHT}, {-1, -1, -1, -1}}, {10, {}, {-1, -1, -1, -1}}};
  ApplyCommandLine(line, *form_);
  auto x = [] { return Players[0].X * 32 + Players[0].OffsetX; };
  ASSERT_TRUE(QTest::qWaitFor([&] { return x() > 0; }));
  ASSERT_TRUE(QTest::qWaitFor([] { return Waiting; }, 5000)) << "the round ends";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Waiting && x() == 0; })) << "and the next begins";
}

// The extras' background play is a check of its own in Net Options, kept in the extras file
// as soon as it is clicked.
TEST_F(MainWindow, PlayingOnInTheBackgroundIsAMenuCheckKeptInTheExtras) {
  CopyPictures();
  Open();
  QAction* item = form_->Item("TickInBackground1");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked());
  for (bool on : {true, false}) {
    item->trigger();
    EXPECT_EQ(Extras.TickInBackground, on);
    EXPECT_EQ(item->isChecked(), on);
    EXPECT_EQ(ReadExtrasFile(ExtrasFileName).TickInBackground, on);
  }
}

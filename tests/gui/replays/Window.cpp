// Replays in the window: a scripted match played here is recorded as it runs and plays back to
// the same pixels, with the watcher's keys; the game itself plays one to its end and says how
// a damaged one stops.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "match/Match.h"
#include "match/ReplayReader.h"
#include "match/ReplayWriter.h"
#include "players/players.h"
#include "settings/Extras.h"
#include "shell/qt/MainForm.h"
#include "shell/qt/ReplayWatcher.h"
#include "shell/shell.h"
#include "support/BoxCloser.h"
#include "support/CleanGame.h"

namespace {
// The bytes of a picture, as short as a hash.
QByteArray Digest(const QImage& image) {
  return QCryptographicHash::hash(
      QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()),
      QCryptographicHash::Sha1);
}

// Player 1 walks right, lays a bomb and walks down out of its way; player 2 does the same later.
const std::vector<TScriptLine> Walk = {
    {0, {39}, {-1, -1, -1, -1}}, {30, {39, 17}, {-1, -1, -1, -1}},  {31, {40}, {-1, -1, -1, -1}},
    {90, {}, {-1, -1, -1, -1}},  {170, {68, 32}, {-1, -1, -1, -1}}, {171, {83}, {-1, -1, -1, -1}},
    {230, {}, {-1, -1, -1, -1}}};
}  // namespace

class WindowReplay : public CleanGame {
 protected:
  void SetUp() override {
    CleanGame::SetUp();
    old_ = QDir::currentPath();
    ASSERT_TRUE(dir_.isValid());
    for (const QString& name : QDir(OF_SOURCE_DIR "/assets").entryList({"*.bmp"}))
      QFile::copy(OF_SOURCE_DIR "/assets/" + name, dir_.filePath(name));
    QFile::copy(OF_SOURCE_DIR "/assets/fulm.ini", dir_.filePath("fulm.ini"));
    QDir::setCurrent(dir_.path());
    form_ = std::make_unique<TMainForm>();
    form_->show();
    form_->Prepare();
    ReadSettingsFile(OF_SOURCE_DIR "/assets/fulm.ini", Settings);
    ApplyLoadedSettings();
  }
  void TearDown() override {
    form_.reset();
    QDir::setCurrent(old_);
    CleanGame::TearDown();
  }
  // Plays the script as --input does for `ticks` ticks, every player dying at the ticks of
  // `deaths`, and remembers the digest of every frame of play by its index in the replay.
  void PlayScripted(int64_t ticks, std::vector<int64_t> deaths = {}) {
    const auto recorder = FrameDrawn;
    FrameDrawn = [&](const TDrawnFrame& frame) {
      recorder(frame);
      live_.push_back(Waiting ? QByteArray() : Digest(form_->Frame()));
    };
    TScriptedMatch match(Walk);
    match.Start();
    for (int64_t tick = 0; tick < ticks; ++tick) {
      match.Tick();
      if (std::find(deaths.begin(), deaths.end(), tick) != deaths.end())
        for (TPlayer& p : Players) p.Alive = false;
    }
    FrameDrawn = recorder;
  }
  // Plays the script, then its replay, comparing every frame of play with the live one.
  void ExpectTheReplayToShowTheLiveFrames() {
    PlayScripted(500);
    ASSERT_EQ(Replays().size(), 1);
    const std::string path = "replays/" + Replays()[0].toStdString();
    const TReplay running = ReadReplayFile(path);
    EXPECT_LE(running.Frames.size(), live_.size());
    EXPECT_GT(running.Frames.size() + ReplayFramesPerFlush, live_.size())
        << "every frame reaches the file with the next flush as the match runs";
    EXPECT_NE(running.Problem.find("stops early"), std::string::npos) << "the match goes on";

    NetRole = TNetRole::None;          // a replay is watched out of a network game
    form_->Item("Start1")->trigger();  // a new match: the first one's file ends whole
    WatchReplay(path, *form_, false);
    EXPECT_TRUE(boxes_.Texts.isEmpty()) << boxes_.Texts.join("|").toStdString();
    ASSERT_NE(Watcher(), nullptr);
    EXPECT_FALSE(form_->Item("Start1")->isEnabled()) << "no match starts under the replay";
    int compared = 0;
    while (!Watcher()->Playback().AtEnd()) {
      Watcher()->Tick();
      const size_t frame = Watcher()->Playback().Shown() - 1;
      if (live_[frame].isEmpty()) continue;
      ASSERT_EQ(Digest(form_->Frame()), live_[frame]) << "frame " << frame;
      ++compared;
    }
    EXPECT_GT(compared, 450);
    EXPECT_NE(Status().find("end"), std::string::npos) << Status();
  }
  QStringList Replays() const {
    return QDir("replays").entryList({"*.ofreplay"}, QDir::Files, QDir::Name);
  }
  TReplayWatcher* Watcher() const { return form_->findChild<TReplayWatcher*>(); }
  std::string Status() const { return form_->statusBar()->currentMessage().toStdString(); }

  BoxCloser boxes_;
  QTemporaryDir dir_;
  QString old_;
  std::unique_ptr<TMainForm> form_;
  std::vector<QByteArray> live_;  // per replay frame: the live picture's digest, empty off play
};

TEST_F(WindowReplay, AScriptedMatchPlaysBackToThePixelsOfEveryFrameOfPlay) {
  ExpectTheReplayToShowTheLiveFrames();
}

// A server's match, whose frames go out every third: the file still holds every frame.
TEST_F(WindowReplay, AServersMatchPlaysBackToThePixelsOfEveryFrameOfPlay) {
  NetRole = TNetRole::Server;
  NetCadence = 3;
  ExpectTheReplayToShowTheLiveFrames();
}

TEST_F(WindowReplay, TheKeysPauseStepChangeTheSpeedJumpRoundsAndStop) {
  PlayScripted(300, {100, 200});
  form_->Item("Start1")->trigger();
  const std::string path = "replays/" + Replays()[0].toStdString();
  const TReplay replay = ReadReplayFile(path);
  ASSERT_EQ(replay.Rounds.size(), 3u);
  WatchReplay(path, *form_, false);
  TReplayWatcher* watcher = Watcher();
  ASSERT_NE(watcher, nullptr);
  QTest::keyClick(form_.get(), Qt::Key_Space);
  EXPECT_NE(Status().find("paused"), std::string::npos) << Status();
  watcher->Tick();
  EXPECT_EQ(watcher->Playback().Shown(), 0u) << "paused";
  QTest::keyClick(form_.get(), Qt::Key_Period);
  EXPECT_EQ(watcher->Playback().Shown(), 1u) << "one step";
  QTest::keyClick(form_.get(), Qt::Key_PageDown);
  QTest::keyClick(form_.get(), Qt::Key_PageDown);
  EXPECT_NE(Status().find("round 2 of 3"), std::string::npos) << Status();
  EXPECT_EQ(Digest(form_->Frame()), live_[replay.Rounds[1].FirstFrame]) << "round 2's first frame";
  QTest::keyClick(form_.get(), Qt::Key_Plus);
  QTest::keyClick(form_.get(), Qt::Key_Plus);
  EXPECT_NE(Status().find("speed 4x"), std::string::npos) << Status();
  QTest::keyClick(form_.get(), Qt::Key_Minus);
  EXPECT_NE(Status().find("speed 2x"), std::string::npos) << Status();
  QTest::keyClick(form_.get(), Qt::Key_Return);
  EXPECT_TRUE(Waiting) << "no key reaches the game while the replay plays";
  QTest::keyClick(form_.get(), Qt::Key_Escape);
  EXPECT_EQ(Status(), "Replay stopped.");
  EXPECT_TRUE(form_->Item("Start1")->isEnabled());
  QTest::keyClick(form_.get(), Qt::Key_Return);
  EXPECT_FALSE(Waiting) << "Enter reaches the game again: the new match's first round begins";
}

// Before any match the window keeps the replay's last frame once it stops: no frame of the
// game's runs until Game, Start.
TEST_F(WindowReplay, StoppedBeforeAnyMatchTheLastFrameStays) {
  PlayScripted(40);
  const std::string path = "replays/" + Replays()[0].toStdString();
  form_.reset();
  ResetGame();
  form_ = std::make_unique<TMainForm>();
  form_->show();
  form_->Prepare();
  WatchReplay(path, *form_, false);
  for (int i = 0; i < 20; ++i) Watcher()->Tick();
  const QByteArray last = Digest(form_->Frame());
  QTest::keyClick(form_.get(), Qt::Key_Escape);
  QTest::qWait(200);
  EXPECT_EQ(Digest(form_->Frame()), last);
  EXPECT_FALSE(Waiting) << "no round was ended by the game's tick";
}

TEST_F(WindowReplay, RecordingOffWritesNothing) {
  ASSERT_NE(form_->Item("WatchReplay1"), nullptr);
  EXPECT_EQ(form_->Item("WatchReplay1")->text(), "&Watch a replay...");
  Extras.RecordReplays = false;
  PlayScripted(50);
  EXPECT_TRUE(Replays().isEmpty());
}

// The game as a script runs it: a replay cut short plays to its last whole frame, the frames
// shown are printed and the window closes; a file that is none says so and shows nothing.
TEST_F(WindowReplay, TheGamePlaysAFileToItsEndAndClosesWithQuitAtEnd) {
  PlayScripted(60);
  const QString path = dir_.filePath("replays/" + Replays()[0]);
  const TReplay whole = ReadReplayFile(path.toStdString());
  std::ofstream(dir_.filePath("nothing.ofreplay").toStdString()) << "not a replay";
  struct TCase {
    QString File;
    QString Printed;
    const char* Said;
  };
  const TCase cases[] = {
      {path, QString("replay: %1 frames shown\n").arg(whole.Frames.size()), "stops early"},
      {dir_.filePath("nothing.ofreplay"), "replay: 0 frames shown\n", "not an OrbaFulm replay"},
  };
  for (const TCase& c : cases) {
    QProcess game;
    game.setWorkingDirectory(dir_.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SDL_AUDIODRIVER", "dummy");
    game.setProcessEnvironment(env);
    game.start(OF_BINARY_DIR "/orbafulm", {"--replay", c.File, "--quit-at-end"});
    ASSERT_TRUE(game.waitForFinished(60000)) << c.File.toStdString();
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_EQ(QString(game.readAllStandardOutput()), c.Printed);
    EXPECT_TRUE(QString(game.readAllStandardError()).contains(c.Said)) << c.Said;
  }
}

// The game's window as a client of a real orbafulm-server process: one that joins to watch in
// the middle of a round holds no slot and shows the server's picture whole at the first frame
// it gets; one that joins to play gets a slot and steers it.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "match/Playback.h"
#include "match/ReplayReader.h"
#include "match/ReplayShow.h"
#include "net/Slots.h"
#include "net/enet/EnetSession.h"
#include "net/qt/ConnectWizard.h"
#include "netplay/Process.h"
#include "settings/settings.h"
#include "shell/qt/CommandLine.h"
#include "shell/qt/MainForm.h"
#include "shell/shell.h"
#include "support/BoxCloser.h"
#include "support/CleanGame.h"
#include "support/FreePort.h"
#include "support/GameFolder.h"
#include "support/TinyArena.h"

namespace fs = std::filesystem;

namespace {
constexpr int WaitMs = 30000;  // how long any one wait may take before the test calls it hung
// Where the sound bits lie in a frame head: they differ between the frame sent and the frame
// recorded, which holds only its own.
constexpr size_t SoundBitsAt = 4 * sizeof(TPlayerView);

// Whether two frame payloads show the same picture.
bool SamePicture(const uint8_t* a, size_t aSize, const uint8_t* b, size_t bSize) {
  return aSize == bSize && std::memcmp(a, b, SoundBitsAt) == 0 &&
         std::memcmp(a + SoundBitsAt + 2, b + SoundBitsAt + 2, aSize - SoundBitsAt - 2) == 0;
}

// The window of a game in a scratch game folder, with a dedicated server of that folder.
class DedicatedServerClient : public CleanGame {
 protected:
  void SetUp() override {
    CleanGame::SetUp();
    old_ = QDir::currentPath();
    dir_ = MakeGameFolder("dedicated-client");
    QDir::setCurrent(QString::fromStdString(dir_.string()));
    port_ = FreeLoopbackPort();
    ASSERT_NE(port_, 0);
  }
  void TearDown() override {
    form_.reset();
    if (server_ && server_->Pid() > 0) kill(server_->Pid(), SIGTERM);
    if (server_) server_->Wait(WaitMs);
    QDir::setCurrent(old_);
    fs::remove_all(dir_);
    CleanGame::TearDown();
  }
  // orbafulm-server in the game folder with these lines in its file, once it has started.
  void Serve(const std::string& settings, const std::string& extra) {
    std::ofstream("server.ini") << "[Server]\nSession=Night\nProvider=loopback\nPort=" << port_
                                << "\nSettings=" << settings << "\nScorePauseMs=200\n"
                                << extra;
    server_ = std::make_unique<TProcess>(
        std::vector<std::string>{OF_BINARY_DIR "/orbafulm-server", "--config", "server.ini"},
        (dir_ / "server.err").string());
    ASSERT_TRUE(server_->WaitForLine(" start ", WaitMs));
  }
  // Whether the server's log has a line with `text`, the window going on meanwhile.
  bool Logged(const std::string& text) {
    return QTest::qWaitFor([&] { return server_->WaitForLine(text, 10).has_value(); }, WaitMs);
  }
  // The window, joined to the server through the command line's options; `tap` sees every
  // message the window gets, after the window.
  void Join(const QStringList& options, std::function<void(const uint8_t*, size_t)> tap = {}) {
    form_ = std::make_unique<TMainForm>(port_);
    form_->show();
    form_->Prepare();
    if (tap)
      Session->OnMessage = [tap](const TSessionPlayer& from, const uint8_t* d, size_t n) {
        ReceiveMessage(from, d, n);
        tap(d, n);
      };
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    Settings.DefaultProvider.Set(ProviderNames()[1]);
    const TCommandLine line =
        ParseCommandLine(QStringList{"orbafulm", "--client", "--session", "Night"} + options);
    ASSERT_EQ(line.Error, "");
    ApplyCommandLine(line, *form_);
    ASSERT_TRUE(Session->IsOpen()) << "joined the server";
  }

  QString old_;
  fs::path dir_;
  uint16_t port_ = 0;
  std::unique_ptr<TProcess> server_;
  std::unique_ptr<TMainForm> form_;
  BoxCloser boxes_;
};
}  // namespace

// Computers play the shipped 21 x 15 arena with a simulator watching; a window joins to watch
// too, its own settings naming 15 x 11, and presses no Start. Its first frame is drawn as a
// watcher who saw the match from its start sees that frame, it chats, the search counts both
// watchers apart, and the server gives neither a slot.
TEST_F(DedicatedServerClient, AWatcherJoiningMidRoundSeesTheWholePictureAtOnceAndHoldsNoSlot) {
  Serve("fulm.ini", "MinPlayers=0\nBots=hard\nRecordReplays=true\n");
  ASSERT_TRUE(server_->WaitForLine("round-start match=1 round=1", WaitMs));
  TProcess eve({OF_BINARY_DIR "/tools/sim/orbafulm-sim",
                "--join",
                "--slots",
                "0",
                "--settings",
                "fulm.ini",
                "--out",
                "/dev/null",
                "--port",
                std::to_string(port_),
                "--session",
                "Night",
                "--provider",
                "loopback",
                "--name",
                "Eve",
                "--frames",
                "100000",
                "--wait-close",
                "5000"},
               (dir_ / "eve.err").string());
  ASSERT_TRUE(server_->WaitForLine("watch Eve is watching", WaitMs)) << "a watcher already in";
  QTest::qWait(1000);  // well into the round
  ReadSettingsFile("fulm.ini", Settings);
  Settings.ArenaWidth = 15;
  Settings.ArenaHeight = 11;
  std::vector<uint8_t> first;
  QImage shown;
  int frames = 0;
  Join({"--spectate", "--name", "Dee"}, [&](const uint8_t* d, size_t) {
    uint32_t kind;
    int32_t size;
    std::memcpy(&kind, d, 4);
    std::memcpy(&size, d + 4, 4);
    if (kind != KindGame || size < static_cast<int32_t>(sizeof(TFrameHead))) return;
    if (frames++ == 0) first.assign(d + 8, d + 8 + size), shown = form_->Frame().copy();
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return frames > 30; }, WaitMs)) << "the server's frames";
  EXPECT_TRUE(Logged("watch Dee is watching"));
  SendChatLine("Nice bomb");
  EXPECT_TRUE(Logged("chat Dee: Nice bomb")) << "a watcher chats";

  TEnetSession searcher(port_);
  TConnectWizard wizard(searcher, {ProviderNames()[1], false, "Night", "Eve", "", "", true},
                        nullptr);
  auto* list = wizard.findChild<QListWidget*>("Sessions");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        wizard.Refresh();
        return list->count() == 1;
      },
      WaitMs));
  EXPECT_EQ(list->item(0)->text(), "Night - Server, 0 players, 2 watching at 127.0.0.1");

  Session->Close();
  kill(server_->Pid(), SIGTERM);
  ASSERT_EQ(server_->Wait(WaitMs), 0);
  for (const char* watcher : {"to Dee", "to Eve"})
    EXPECT_EQ(server_->Stdout().find(watcher), std::string::npos) << server_->Stdout();
  EXPECT_EQ(eve.Wait(WaitMs), 0);

  std::vector<fs::path> replays;
  for (const auto& entry : fs::directory_iterator(dir_ / "replays")) replays.push_back(entry);
  ASSERT_EQ(replays.size(), 1u);
  const TReplay replay = ReadReplayFile(replays[0].string());
  size_t at = 0;
  while (at < replay.Frames.size() &&
         !SamePicture(replay.Payload(at), replay.Frames[at].Size, first.data(), first.size()))
    ++at;
  ASSERT_LT(at, replay.Frames.size()) << "the first frame received is one the server drew";
  ASSERT_GT(at, 60u) << "it came well into the round";
  TReplayPlayback playback(replay);
  TFrameArena arena;
  for (size_t f = 0; f <= at; ++f) ShowReplayFrame(replay, playback, f, arena);
  EXPECT_EQ(shown.size(), QSize(21 * 32, 15 * 32)) << "the server's arena";
  EXPECT_TRUE(shown == form_->Frame()) << "frame " << at << " drawn whole";
}

// A window whose first enabled player walks on the arrow keys: the server gives it slot 1,
// which stands still until the window's Right is held, and then walks right.
TEST_F(DedicatedServerClient, AWindowPlayingGetsItsSlotAndSteersIt) {
  WriteSettingsFile("game.ini", TinyArenaSettings());
  Serve("game.ini", "MinPlayers=1\nBots=easy\n");
  ReadSettingsFile("game.ini", Settings);
  Join({"--name", "Bob"});
  form_->Item("Start1")->trigger();
  QTest::keyClick(form_.get(), Qt::Key_Return);
  ASSERT_TRUE(Logged("slot player 1 to Bob"));
  ASSERT_TRUE(Logged("round-start match=1 round=1"));
  QTest::qWait(300);
  const int16_t standing = FrameBuffer.Head.PlayerView[0].X;
  QTest::qWait(300);
  EXPECT_EQ(FrameBuffer.Head.PlayerView[0].X, standing) << "nobody else steers it";
  QTest::keyPress(form_.get(), Qt::Key_Right);
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return FrameBuffer.Head.PlayerView[0].X > standing + 16; }, WaitMs))
      << "from " << standing << " to " << FrameBuffer.Head.PlayerView[0].X;
  QTest::keyRelease(form_.get(), Qt::Key_Right);
  EXPECT_EQ(server_->Stdout().find("slot player 2 to Bob"), std::string::npos)
      << "one player, one slot";
  Session->Close();
}

// A client whose own settings name a smaller arena than its host's, joined to a host that is
// a process of its own: its window shows the host's arena whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <string>

#include "arena/arena.h"
#include "net/SessionFixture.h"
#include "netplay/Process.h"
#include "settings/settings.h"
#include "shell/qt/MainForm.h"
#include "shell/shell.h"
#include "support/GameFolder.h"

using HostsArena = SessionFixture;

TEST_F(HostsArena, AFifteenByElevenClientOfATwentyOneByFifteenHostShowsItWhole) {
  ResetGame();
  const QString old = QDir::currentPath();
  // The host is started after this switch and the window reads its settings after it too, so the
  // relative "fulm.ini" means the same scratch copy for both.
  QDir::setCurrent(QString::fromStdString(MakeGameFolder("host-arena").string()));
  TProcess host({OF_BINARY_DIR "/tools/sim/orbafulm-sim",
                 "--serve",
                 "--provider",
                 "loopback",
                 "--port",
                 std::to_string(port_),
                 "--session",
                 "Arena",
                 "--name",
                 "host",
                 "--settings",
                 "fulm.ini",
                 "--seed",
                 "1",
                 "--frames",
                 "600",
                 "--clients",
                 "1",
                 "--out",
                 "/dev/null"},
                "/dev/null");
  {
    // The inner scope destroys the window before its game folder is deleted and the game state
    // reset.
    TMainForm form(port_);
    form.show();
    form.Prepare();
    // The smaller size goes in after the file is read, as reading it later could put the file's
    // own size back.
    ReadSettingsFile("fulm.ini", Settings);
    Settings.ArenaWidth = 15;
    Settings.ArenaHeight = 11;
    Settings.DefaultProvider.Set(ProviderNames()[1]);
    Settings.SessionName.Set("Arena");
    Settings.NetPlayerName.Set("Bob");
    // Joining goes by the provider, session and player names in Settings, so they are set before
    // this.
    form.Item("IsClient1")->trigger();
    ASSERT_TRUE(Session->IsOpen()) << "joined the host";
    form.Item("Start1")->trigger();
    QTest::keyClick(&form, Qt::Key_Return);
    // At 32 pixels a cell the host's arena is 672 x 480, while the client's own 15 x 11 would give
    // 480 x 352, so the size tells whose arena is drawn.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return form.Frame().size() == QSize(21 * 32, 15 * 32); }, 5000))
        << form.Frame().width() << " x " << form.Frame().height();
    EXPECT_EQ(Arena.Width, 21) << "the replay's base grid";
    EXPECT_EQ(Arena.Height, 15);
    EXPECT_EQ(form.centralWidget()->size(), QSize(21 * 32, 15 * 32)) << "the window";
    Session->Close();
  }
  host.Wait(5000);
  // This deletes whatever folder is current, so it must run before the old path is restored.
  std::filesystem::remove_all(QDir::currentPath().toStdString());  // the scratch game folder
  QDir::setCurrent(old);
  ResetGame();
}

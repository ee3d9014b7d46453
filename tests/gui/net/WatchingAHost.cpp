// A window that joins a host of another process through the Connect dialog's Watch: the
// frames show without a Start, and all the host ever got from it is the word that it watches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <filesystem>

#include "netplay/Process.h"
#include "settings/settings.h"
#include "shell/qt/CommandLine.h"
#include "shell/qt/MainForm.h"
#include "shell/shell.h"
#include "support/BoxCloser.h"
#include "support/CleanGame.h"
#include "support/FreePort.h"
#include "support/GameFolder.h"

using WatchingAHost = CleanGame;

TEST_F(WatchingAHost, AWatchersWindowShowsTheFramesAndSendsNoKeys) {
  // The host and the load below both name fulm.ini without a folder, so the working directory has
  // to be the game folder before either starts.
  const QString old = QDir::currentPath();
  const std::filesystem::path dir = MakeGameFolder("watching-a-host");
  QDir::setCurrent(QString::fromStdString(dir.string()));
  // The port is picked first because the host's arguments and this window's form must both carry
  // the same one.
  const uint16_t port = FreeLoopbackPort();
  TProcess host({OF_BINARY_DIR "/tools/sim/orbafulm-sim",
                 "--serve",
                 "--provider",
                 "loopback",
                 "--port",
                 std::to_string(port),
                 "--session",
                 "Night",
                 "--name",
                 "host",
                 "--settings",
                 "fulm.ini",
                 "--seed",
                 "1",
                 "--frames",
                 "300",
                 "--clients",
                 "1",
                 "--wait-clients",
                 "20000",
                 "--out",
                 "/dev/null"},
                (dir / "host.err").string());
  BoxCloser boxes;
  {
    // The form has a block of its own so that the window is gone and its session closed before the
    // test waits for the host to end.
    TMainForm form(port);
    form.show();
    form.Prepare();
    ReadSettingsFile("fulm.ini", Settings);
    // Set after the read, which fills the whole record and would overwrite it.
    Settings.DefaultProvider.Set(ProviderNames()[1]);
    int frames = 0;
    // The test's handler stands in for the session's own, so it first hands the message to
    // ReceiveMessage, without which no frame would be drawn. The kind is the first four bytes,
    // copied out with memcpy because the buffer need not be aligned for a uint32_t.
    Session->OnMessage = [&](const TSessionPlayer& from, const uint8_t* d, size_t n) {
      ReceiveMessage(from, d, n);
      uint32_t kind;
      std::memcpy(&kind, d, 4);
      frames += kind == KindGame;
    };
    // The dialog is modal and the trigger below returns when it ends, so its filling in is queued
    // beforehand; the zero timer fires inside the dialog's own event loop. A failed ASSERT leaves
    // just this lambda.
    QTimer::singleShot(0, [] {  // Net Options -> Connect, Watch, OK
      auto* wizard = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(wizard, nullptr);
      wizard->findChild<QComboBox*>("Provider")->setCurrentText(ProviderNames()[1].c_str());
      wizard->findChild<QRadioButton*>("Watch")->setChecked(true);
      wizard->findChild<QLineEdit*>("SessionName")->setText("Night");
      wizard->findChild<QLineEdit*>("PlayerName")->setText("Dee");
      wizard->accept();
    });
    form.Item("Connect1")->trigger();
    ASSERT_TRUE(Session->IsOpen()) << "joined the host";
    // qWaitFor keeps processing events, so messages arrive during the wait. More than 60 frames
    // out of the host's 300 are enough.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames > 60; }, 20000)) << frames << " frames";
    // An arena of 21 by 15 squares of 32 pixels gives 672 by 480.
    EXPECT_EQ(form.Frame().size(), QSize(21 * 32, 15 * 32)) << "drawn without a Start";
    auto* strip = form.findChild<QLabel*>("Notice");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->text(), "Dee is watching.") << "over the frames, taking no keys";
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("OrbaFulm \u2014 watching, Dee"));
    Session->Close();
  }
  EXPECT_EQ(host.Wait(20000), 0);
  // The space after the 1 matters: without it messages=12 would match too.
  EXPECT_NE(host.Stdout().find("keys name=Dee messages=1 "), std::string::npos)
      << "its request to watch, no key message\n"
      << host.Stdout();
  // The test steps out of the folder before deleting it.
  QDir::setCurrent(old);
  std::filesystem::remove_all(dir);
}

TEST(SpectateOption, WatchesOnlyAsAClient) {
  EXPECT_EQ(ParseCommandLine({"orbafulm", "--spectate"}).Error, "--spectate needs --client");
  EXPECT_EQ(ParseCommandLine({"orbafulm", "--server", "--spectate"}).Error,
            "--spectate needs --client");
  const TCommandLine line = ParseCommandLine({"orbafulm", "--client", "--spectate"});
  EXPECT_EQ(line.Error, "");
  EXPECT_TRUE(line.Spectate);
  // The arguments are std::string objects because argv needs writable char pointers, which
  // literals cannot give.
  std::string program = "orbafulm", client = "--client", spectate = "--spectate",
              qt = "-qwindowtitle";
  char* argv[] = {program.data(), client.data(), spectate.data(), qt.data(), nullptr};
  int argc = 4;
  EXPECT_TRUE(TakeCommandLine(argc, argv).Spectate);
  // Four arguments went in; --client and --spectate are removed, which leaves the program name and
  // -qwindowtitle. The closing nullptr is not part of argc.
  EXPECT_EQ(argc, 2) << "taken out before Qt reads the rest";
}

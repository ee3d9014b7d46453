// The Connect dialog, the Connect command and the command line.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

#include "net/SessionFixture.h"
#include "net/qt/ConnectWizard.h"
#include "settings/settings.h"
#include "shell/qt/CommandLine.h"
#include "shell/qt/MainForm.h"
#include "shell/shell.h"

namespace {
const char* const Loopback = "Loopback - this computer only";
}  // namespace

using ConnectDialog = SessionFixture;

TEST_F(ConnectDialog, ListsTheSessionsThatAnswerAndPickingOneNamesIt) {
  Host("Night", "Ann");
  TEnetSession mine(port_);
  TConnectWizard wizard(mine, {Loopback, false, "OrbaFulm", "Bob", ""}, nullptr);
  auto* list = wizard.findChild<QListWidget*>("Sessions");
  ASSERT_TRUE(PumpUntil([&] {
    wizard.Refresh();
    return list->count() == 1;
  }));
  EXPECT_EQ(list->item(0)->text(), "Night - Ann, 1 player at 127.0.0.1");
  emit list->itemClicked(list->item(0));
  TConnectChoice c = wizard.Choice();
  EXPECT_EQ(c.Provider, Loopback);
  EXPECT_FALSE(c.Create);
  EXPECT_EQ(c.Session, "Night");
  EXPECT_EQ(c.Player, "Bob");
  EXPECT_EQ(c.Host, "") << "no host address on this computer alone";
  wizard.findChild<QRadioButton*>("Create")->setChecked(true);
  EXPECT_EQ(list->count(), 0) << "a new game searches nothing";
  EXPECT_TRUE(wizard.Choice().Create);
}

// The window presets the dialog with the run's --host, which the host field shows.
TEST_F(ConnectDialog, TheHostFieldShowsTheAddressTypedOnTheCommandLine) {
  TEnetSession mine(port_);
  TMainForm form(port_);
  ApplyCommandLine(ParseCommandLine({"orbafulm", "--host", "127.0.0.9"}), form);
  EXPECT_EQ(NetRunNames.Host, "127.0.0.9");
  TConnectWizard wizard(mine, {Loopback, true, "OrbaFulm", "Bob", NetRunNames.Host}, nullptr);
  EXPECT_EQ(wizard.findChild<QLineEdit*>("HostAddress")->text(), "127.0.0.9");
}

TEST_F(ConnectDialog, CancellingConnectLeavesNoSessionAndNoMessage) {
  ResetGame();
  const QString old = QDir::currentPath();
  QDir::setCurrent(OF_SOURCE_DIR "/assets");  // the pictures, only read
  TMainForm form(port_);
  form.Prepare();
  Settings.DefaultProvider.Set(Loopback);
  Settings.SessionName.Set("Night");
  Settings.NetPlayerName.Set("Ann");
  ToggleServerRole();
  ASSERT_TRUE(Session->IsOpen());
  bool asked = false;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    asked = dialog && dialog->objectName() == "ConnectWizard";
    if (auto* d = qobject_cast<QDialog*>(dialog)) d->reject();
  });
  form.Item("Connect1")->trigger();
  EXPECT_TRUE(asked);
  EXPECT_FALSE(Session->IsOpen()) << "Connect closes the old session first";
  EXPECT_TRUE(IsServer()) << "and leaves the role alone";
  QDir::setCurrent(old);
  ResetGame();
}

TEST(CommandLine, TakesTheGamesOwnOptionsAndLeavesQtsAlone) {
  struct TCase {
    std::vector<const char*> Args;
    std::vector<std::string> Left;  // what Qt still gets
    bool Server, Client;
    std::string Session, Player, Host, Error;
    uint16_t Port;
  } cases[] = {
      {{"orbafulm"}, {"orbafulm"}, false, false, "", "", "", "", GamePort},
      {{"orbafulm", "--server", "--session", "Party", "--name", "Ann", "-platform", "offscreen"},
       {"orbafulm", "-platform", "offscreen"},
       true,
       false,
       "Party",
       "Ann",
       "",
       "",
       GamePort},
      {{"orbafulm", "--client", "--host=192.0.2.7", "--port", "27000"},
       {"orbafulm"},
       false,
       true,
       "",
       "",
       "192.0.2.7",
       "",
       27000},
      {{"orbafulm", "--port", "0"},
       {"orbafulm"},
       false,
       false,
       "",
       "",
       "",
       "--port must be 1..65535",
       0},
      {{"orbafulm", "--server", "--client"},
       {"orbafulm"},
       true,
       true,
       "",
       "",
       "",
       "--server and --client exclude each other",
       GamePort},
      {{"orbafulm", "--name"},
       {"orbafulm"},
       false,
       false,
       "",
       "",
       "",
       "Missing value after '--name'.",
       GamePort},
  };
  for (const TCase& c : cases) {
    std::vector<char*> argv;
    for (const char* a : c.Args) argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    int argc = static_cast<int>(c.Args.size());
    TCommandLine line = TakeCommandLine(argc, argv.data());
    std::vector<std::string> left(argv.begin(), argv.begin() + argc);
    std::string what = c.Args.size() > 1 ? c.Args[1] : "nothing";
    EXPECT_EQ(left, c.Left) << what;
    EXPECT_EQ(line.Server, c.Server) << what;
    EXPECT_EQ(line.Client, c.Client) << what;
    EXPECT_EQ(line.Session, c.Session) << what;
    EXPECT_EQ(line.Player, c.Player) << what;
    EXPECT_EQ(line.Host, c.Host) << what;
    EXPECT_EQ(line.Error, c.Error) << what;
    if (c.Error.empty()) {
      EXPECT_EQ(line.Port, c.Port) << what;
    }
  }
}

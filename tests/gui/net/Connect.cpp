// The Connect dialog, the Connect command and the command line.
#include <arpa/inet.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

#include "net/SessionFixture.h"
#include "net/qt/ConnectWizard.h"
#include "settings/settings.h"
#include "shell/qt/CommandLine.h"
#include "shell/qt/MainForm.h"
#include "shell/shell.h"
#include "support/GameFolder.h"
#include "support/BoxCloser.h"

namespace {
const char* const Loopback = "Loopback - this computer only";
const char* const Udp = "UDP/IP - local network or host address";

// Fills in the Connect dialog once it is up and presses OK (or Cancel).
void AnswerConnect(const char* provider, bool create, const char* session, const char* player,
                   bool ok = true) {
  QTimer::singleShot(0, [=] {
    auto* wizard = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!wizard || wizard->objectName() != "ConnectWizard") return;
    wizard->findChild<QComboBox*>("Provider")->setCurrentText(provider);
    wizard->findChild<QRadioButton*>(create ? "Create" : "Join")->setChecked(true);
    wizard->findChild<QLineEdit*>("SessionName")->setText(session);
    wizard->findChild<QLineEdit*>("PlayerName")->setText(player);
    ok ? wizard->accept() : wizard->reject();
  });
}

// A host on a thread of its own, served until it goes away, for a window that joins it.
class TThreadHost {
 public:
  TThreadHost(uint16_t port, const char* session) : session_(port) {
    session_.SelectProvider(Loopback);
    session_.Open(session, "Ann", true);
    thread_ = std::thread([this] {
      while (!stop_) {
        session_.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  ~TThreadHost() {
    stop_ = true;
    thread_.join();
  }

 private:
  TEnetSession session_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
}  // namespace

// The window of a game in the pictures' folder, for the Connect command.
class ConnectCommand : public SessionFixture {
 protected:
  void SetUp() override {
    ResetGame();
    old_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(MakeGameFolder("connect").string()));
    form_ = std::make_unique<TMainForm>(port_);
    form_->Prepare();
    for (int i = 0; i < 6; ++i) Settings.NetTimings[i] = 1 + i;
    ChooseFrameRate(60);
  }
  void TearDown() override {
    form_.reset();
    std::filesystem::remove_all(QDir::currentPath().toStdString());  // the scratch game folder
    QDir::setCurrent(old_);
    ResetGame();
  }
  QString old_;
  std::unique_ptr<TMainForm> form_;
};

// A session the dialog created makes this machine the server and one it joined the client,
// with that role's send interval and without opening the session again; the title says so.
TEST_F(ConnectCommand, TheDialogsSessionTakesItsRole) {
  AnswerConnect(Loopback, true, "Night", "Ann");
  form_->Item("Connect1")->trigger();
  EXPECT_TRUE(Session->IsOpen());
  EXPECT_TRUE(IsServer());
  EXPECT_TRUE(form_->Item("IsServer1")->isChecked());
  EXPECT_FALSE(form_->Item("IsClient1")->isChecked());
  EXPECT_EQ(NetCadence, 1) << "the server's entry at 60 frames a second";
  EXPECT_EQ(form_->windowTitle(), QString::fromUtf8("OrbaFulm \u2014 server, Ann"));
  Session->Close();

  TThreadHost host(port_, "Party");
  NetRole = TNetRole::None;
  AnswerConnect(Loopback, false, "Party", "Bob");
  form_->Item("Connect1")->trigger();
  EXPECT_TRUE(Session->IsOpen());
  EXPECT_TRUE(IsClient());
  EXPECT_TRUE(form_->Item("IsClient1")->isChecked());
  EXPECT_FALSE(form_->Item("IsServer1")->isChecked());
  EXPECT_EQ(NetCadence, 4) << "the client's entry at 60 frames a second";
  EXPECT_EQ(form_->windowTitle(), QString::fromUtf8("OrbaFulm \u2014 client, Bob"));
}

// Hosting for other machines has the router asked for the game port: the status line says
// where friends on the internet join, the chat window tells it once, and the Connect dialog
// (which closes the session) shows it while the router lets go.
TEST_F(ConnectCommand, HostingForOtherMachinesSaysWhereFriendsOnTheInternetJoin) {
  struct TWay : IRouterProtocol {
    explicit TWay(std::atomic<int>& unmaps) : Unmaps(unmaps) {}
    std::string Name() const override { return "UPnP"; }
    uint16_t Map(uint16_t port, uint32_t, std::chrono::milliseconds) override { return port; }
    uint32_t ExternalAddress() const override { return htonl(0xCB007107); }  // 203.0.113.7
    void Unmap(uint16_t) override { ++Unmaps; }
    std::atomic<int>& Unmaps;
  };
  std::atomic<int> unmaps{0};
  form_->UseRouterWays([&] {
    std::vector<std::unique_ptr<IRouterProtocol>> ways;
    ways.push_back(std::make_unique<TWay>(unmaps));
    return ways;
  });
  const QString line = "Friends on the internet join at 203.0.113.7 port " + QString::number(port_);
  Settings.DefaultProvider.Set(Udp);
  Settings.SessionName.Set("Night");
  Settings.NetPlayerName.Set("Ann");
  BoxCloser boxes;  // the host's own "Ann connected." may come up while the router answers
  form_->Guard(ToggleServerRole);
  ASSERT_TRUE(Session->IsOpen());
  QTRY_VERIFY(form_->statusBar()->currentMessage().endsWith(line));
  QWidget* memo = nullptr;  // the chat window
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "Form2") memo = w;
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->findChild<QPlainTextEdit*>("Memo1")->toPlainText().count(line), 1);

  QString shown;
  QTimer::singleShot(0, [&] {
    auto* wizard = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!wizard) return;
    shown = wizard->findChild<QLabel*>("InternetAddress")->text();
    wizard->reject();
  });
  form_->Item("Connect1")->trigger();
  EXPECT_EQ(shown, line) << "the last hosting's address, for the next";
  EXPECT_FALSE(form_->statusBar()->currentMessage().contains("internet"));
  QTRY_COMPARE(unmaps.load(), 1);
}

// Cancelling or failing leaves the marks as they were and no session.
TEST_F(ConnectCommand, CancelAndFailureLeaveTheMarksAsTheyWere) {
  struct TCase {
    bool Create, Ok;
    const char* Session;
    TNetRole Before;
    bool Error;
  } cases[] = {
      {true, false, "Night", TNetRole::None, false},
      {true, false, "Night", TNetRole::Client, false},
      {false, true, "Nobody", TNetRole::None, true},
      {false, true, "Nobody", TNetRole::Server, true},
  };
  for (const TCase& c : cases) {
    NetRole = c.Before;
    NetCadence = 9;
    AnswerConnect(Loopback, c.Create, c.Session, "Bob", c.Ok);
    QString error;
    QTimer closer;  // the failure's box, once the search gave up
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        error = box->text();
        box->accept();
      }
    });
    closer.start(20);
    form_->Item("Connect1")->trigger();
    EXPECT_EQ(NetRole, c.Before) << c.Session << c.Ok;
    EXPECT_EQ(NetCadence, 9) << c.Session << c.Ok;
    EXPECT_FALSE(Session->IsOpen());
    EXPECT_EQ(error, c.Error ? "No session named \"Nobody\" was found." : "") << c.Ok;
  }
}

using ConnectDialog = SessionFixture;

TEST_F(ConnectDialog, ListsTheSessionsThatAnswerAndPickingOneNamesIt) {
  Host("Night", "Ann");
  TEnetSession mine(port_);
  TConnectWizard wizard(mine, {Loopback, false, "OrbaFulm", "Bob", "", ""}, nullptr);
  auto* list = wizard.findChild<QListWidget*>("Sessions");
  ASSERT_TRUE(PumpUntil([&] {
    wizard.Refresh();
    return list->count() == 1;
  }));
  EXPECT_EQ(list->item(0)->text(), "Night - Ann, 1 player at 127.0.0.1");
  emit list->itemClicked(list->item(0));
  QLineEdit* password = wizard.findChild<QLineEdit*>("Password");
  EXPECT_EQ(password->echoMode(), QLineEdit::Password) << "what is typed is not shown";
  password->setText("open sesame");
  TConnectChoice c = wizard.Choice();
  EXPECT_EQ(c.Password, "open sesame");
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
  TConnectWizard wizard(mine, {Loopback, true, "OrbaFulm", "Bob", NetRunNames.Host, ""}, nullptr);
  EXPECT_EQ(wizard.findChild<QLineEdit*>("HostAddress")->text(), "127.0.0.9");
}

TEST_F(ConnectDialog, CancellingConnectLeavesNoSessionAndNoMessage) {
  ResetGame();
  const QString old = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(MakeGameFolder("connect").string()));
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
  std::filesystem::remove_all(QDir::currentPath().toStdString());  // the scratch game folder
  QDir::setCurrent(old);
  ResetGame();
}

// A join that finds nobody keeps the event loop running, so the window paints, shows that it
// is under way, and stops at once on Cancel, leaving no session and no error; by the Connect
// dialog or by Is Client, whose mark stays as it does when its join fails.
TEST_F(ConnectCommand, AJoinNeverFreezesTheWindowAndCancelStopsIt) {
  for (const char* route : {"Connect1", "IsClient1"}) {
    NetRole = TNetRole::None;
    Settings.DefaultProvider.Set(Loopback);
    Settings.SessionName.Set("Nobody");
    Settings.NetPlayerName.Set("Bob");
    AnswerConnect(Loopback, false, "Nobody", "Bob");
    int ticks = 0;
    bool progressShown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      ++ticks;
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal->objectName() == "JoinProgress") progressShown = true;
      if (ticks == 15)
        if (auto* progress = qobject_cast<QProgressDialog*>(modal)) progress->cancel();
    });
    watch.start(20);
    const auto started = std::chrono::steady_clock::now();
    form_->Item(route)->trigger();
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_TRUE(progressShown) << route;
    EXPECT_GE(ticks, 10) << route << ": the event loop ran all along";
    EXPECT_LT(took, std::chrono::milliseconds(1200))
        << route << ": cancelled before the search gave up";
    EXPECT_FALSE(Session->IsOpen()) << route;
    EXPECT_EQ(IsClient(), std::string(route) == "IsClient1") << route;
    QTest::qWait(1600);  // the search's time is over: nothing comes of it
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << route;
    EXPECT_FALSE(Session->IsOpen()) << route;
  }
}

// The host field matters only for the UDP provider: what is typed there is carried in the
// choice; with Loopback the field is off and no host goes along.
TEST_F(ConnectDialog, TheHostFieldIsForUdpOnly) {
  TEnetSession mine(port_);
  struct TCase {
    const char* Provider;
    bool Enabled;
    std::string Host;
  } cases[] = {{Udp, true, "192.0.2.7"}, {Loopback, false, ""}};
  for (const TCase& c : cases) {
    TConnectWizard wizard(mine, {c.Provider, false, "OrbaFulm", "Bob", "", ""}, nullptr);
    auto* host = wizard.findChild<QLineEdit*>("HostAddress");
    host->setText(" 192.0.2.7 ");
    EXPECT_EQ(host->isEnabled(), c.Enabled) << c.Provider;
    EXPECT_EQ(wizard.Choice().Host, c.Host) << c.Provider;
  }
}

// Where friends on the internet join, with the address to copy as --host takes it; before any
// hosting, a word of where it will show and nothing to copy.
TEST_F(ConnectDialog, ShowsWhereFriendsOnTheInternetJoinAndCopiesIt) {
  TEnetSession mine(port_);
  TInternetState opened;
  opened.Stage = TInternetState::TStage::Opened;
  opened.Port = 27001;
  opened.Address = htonl(0xCB007107);  // 203.0.113.7
  const struct {
    TInternetState State;
    const char* Line;  // the start of the row's text
    const char* Copied;
  } cases[] = {
      {opened, "Friends on the internet join at 203.0.113.7 port 27001", "203.0.113.7:27001"},
      {ClosedState(), "Where friends on the internet join shows here", ""}};
  for (const auto& c : cases) {
    QGuiApplication::clipboard()->setText("before");
    TConnectWizard wizard(mine, {Udp, true, "OrbaFulm", "Ann", "", ""}, nullptr, c.State);
    EXPECT_TRUE(wizard.findChild<QLabel*>("InternetAddress")->text().startsWith(c.Line)) << c.Line;
    auto* copy = wizard.findChild<QPushButton*>("CopyAddress");
    EXPECT_EQ(copy->isEnabled(), *c.Copied != 0) << c.Line;
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), *c.Copied ? c.Copied : "before") << c.Line;
  }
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
      // A friend on the internet gives ADDRESS:PORT: the port is the game port.
      {{"orbafulm", "--client", "--host", "203.0.113.7:27001"},
       {"orbafulm"},
       false,
       true,
       "",
       "",
       "203.0.113.7",
       "",
       27001},
      {{"orbafulm", "--host", "203.0.113.7:27001", "--port", "27000"},
       {"orbafulm"},
       false,
       false,
       "",
       "",
       "203.0.113.7",
       "--host names port 27001, --port 27000",
       27001},
      {{"orbafulm", "--host", "203.0.113.7:0"},
       {"orbafulm"},
       false,
       false,
       "",
       "",
       "",
       "--host: the port of \"203.0.113.7:0\" must be 1..65535",
       GamePort},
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

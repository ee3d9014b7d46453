/*
 * Shows the Connect dialog, keeps its list of found sessions fresh and hands back what was filled
 * in. BuildForm makes the widgets from the preset; FollowMode then decides which of them are in
 * use and starts or stops the timer. While joining or watching, the timer calls Refresh, which
 * lists the answers and asks again. Pick copies a clicked answer into the fields, and Choice reads
 * the fields when AskConnection sees the dialog accepted.
 */
#include "net/qt/ConnectWizard.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "net/Providers.h"
#include "net/Session.h"
#include "settings/qt/RecordText.h"

namespace {
// How often the list of sessions is asked for again.
constexpr int RefreshEveryMs = 1000;

// "Night - Ann, 2 players, 1 watching at 192.0.2.7" for one answer.
QString Describe(const TFoundSession& s) {
  const QString watching = s.Watching > 0 ? QString(", %1 watching").arg(s.Watching) : "";
  // Each arg call after the names fills the lowest number still open, so the calls must stay in
  // the order of %3 to %6.
  return QString("%1 - %2, %3 player%4%5 at %6")
      .arg(FromCp1251(s.Name), FromCp1251(s.HostName))
      .arg(s.Members)
      .arg(s.Members == 1 ? "" : "s")
      .arg(watching)
      .arg(QString::fromStdString(DottedAddress(s.Host)));
}
}  // namespace

TConnectWizard::TConnectWizard(const ISession& session, const TConnectChoice& preset,
                               QWidget* parent, const TInternetState& internet)
    : QDialog(parent), search_(session.NewSearch()) {
  setObjectName("ConnectWizard");
  setWindowTitle("Connect");
  // The form comes first, since FollowMode reads its buttons and provider box. BuildForm connects
  // their signals only after setting the preset, so the first FollowMode has to be called by hand.
  BuildForm(preset, internet);
  connect(&refresh_, &QTimer::timeout, this, &TConnectWizard::Refresh);
  FollowMode();
}

// Defined here because the header only declares ISessionSearch, and unique_ptr needs the complete
// type to delete it.
TConnectWizard::~TConnectWizard() = default;

// The fields, where friends on the internet join, the list of sessions found and the buttons.
void TConnectWizard::BuildForm(const TConnectChoice& preset, const TInternetState& internet) {
  auto* form = new QFormLayout;
  provider_ = new QComboBox(this);
  provider_->setObjectName("Provider");
  for (const std::string& name : ProviderNames()) provider_->addItem(QString::fromStdString(name));
  // findText gives -1 for a name that is not in the list; max turns that into 0, the first
  // provider.
  provider_->setCurrentIndex(
      std::max(0, provider_->findText(QString::fromStdString(preset.Provider))));
  form->addRow("Connection:", provider_);
  // Radio buttons with the same parent exclude each other, so one of the three is checked at a
  // time. A preset with both Create and Watch set starts as a new game.
  create_ = new QRadioButton("Start a new game", this);
  create_->setObjectName("Create");
  join_ = new QRadioButton("Join a game", this);
  join_->setObjectName("Join");
  watch_ = new QRadioButton("Watch", this);
  watch_->setObjectName("Watch");
  watch_->setToolTip("Join to watch the game, steering no player; you can still chat.");
  (preset.Create ? create_ : preset.Watch ? watch_ : join_)->setChecked(true);
  auto* modes = new QHBoxLayout;
  modes->addWidget(create_);
  modes->addWidget(join_);
  modes->addWidget(watch_);
  form->addRow("Game:", modes);
  sessionName_ = new QLineEdit(FromCp1251(preset.Session), this);
  sessionName_->setObjectName("SessionName");
  // This also cuts a longer name that came from the preset.
  sessionName_->setMaxLength(20);
  form->addRow("Session name:", sessionName_);
  playerName_ = new QLineEdit(FromCp1251(preset.Player), this);
  playerName_->setObjectName("PlayerName");
  playerName_->setMaxLength(20);
  form->addRow("Player name:", playerName_);
  host_ = new QLineEdit(QString::fromStdString(preset.Host), this);
  host_->setObjectName("HostAddress");
  host_->setPlaceholderText("the local network");
  form->addRow("Host address:", host_);
  // Starts empty even when the preset has a password, so it is typed anew each time the dialog
  // opens.
  password_ = new QLineEdit(this);
  password_->setObjectName("Password");
  password_->setEchoMode(QLineEdit::Password);
  password_->setPlaceholderText("none");
  password_->setToolTip(
      "The session's password, the same on every machine: with it, only "
      "those who know it get in, and a fake host is found out.");
  form->addRow("Password:", password_);
  form->addRow("Internet:", BuildInternetRow(internet));
  found_ = new QListWidget(this);
  found_->setObjectName("Sessions");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(new QLabel("Sessions found:", this));
  layout->addWidget(found_);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The Create button needs no connection: checking or leaving it also toggles one of the other
  // two. Going from Join to Watch toggles both, and the second FollowMode just repeats the first.
  connect(join_, &QRadioButton::toggled, this, &TConnectWizard::FollowMode);
  connect(watch_, &QRadioButton::toggled, this, &TConnectWizard::FollowMode);
  connect(provider_, &QComboBox::currentIndexChanged, this, &TConnectWizard::FollowMode);
  connect(found_, &QListWidget::itemClicked, this, &TConnectWizard::Pick);
}

// Where friends on the internet join this machine's games, with a Copy button for the
// address they type (ADDRESS or ADDRESS:PORT, as --host takes it).
QLayout* TConnectWizard::BuildInternetRow(const TInternetState& internet) {
  const std::string line = InternetLine(internet);
  auto* text = new QLabel(
      QString::fromStdString(line.empty() ? "Where friends on the internet join shows here once "
                                            "this machine hosts a game."
                                          : line),
      this);
  text->setObjectName("InternetAddress");
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* copy = new QPushButton("Copy", this);
  copy->setObjectName("CopyAddress");
  // Push buttons in a dialog are auto-default, so without this Enter could press Copy instead of
  // OK.
  copy->setAutoDefault(false);
  const QString address = QString::fromStdString(JoinAddress(internet));
  copy->setEnabled(!address.isEmpty());
  // The Connect dialog's host field takes an address alone: another port needs --host.
  const bool withPort = address.contains(':');
  copy->setToolTip("Copies " + (address.isEmpty() ? QString("the address") : address) +
                   (withPort ? " for friends to give --host"
                             : " for friends to paste into their Connect dialog or --host"));
  // The lambda holds its own copy of the address, because the local one is gone by the time of a
  // click.
  connect(copy, &QPushButton::clicked, this,
          [address] { QGuiApplication::clipboard()->setText(address); });
  auto* row = new QHBoxLayout;
  row->addWidget(text, 1);
  row->addWidget(copy);
  return row;
}

// Searching runs only while joining (to play or to watch); the host address matters only
// then too.
void TConnectWizard::FollowMode() {
  const bool joining = !create_->isChecked();
  const TProvider provider = ProviderByName(provider_->currentText().toStdString());
  host_->setEnabled(joining && provider == TProvider::Udp);
  found_->setEnabled(joining);
  // The sessions listed may belong to the provider or mode just left.
  found_->clear();
  if (!joining) return refresh_.stop();
  // Asks at once instead of after the first interval. Starting a timer that already runs begins
  // its interval anew, so there is still one timer.
  Refresh();
  refresh_.start(RefreshEveryMs);
}

void TConnectWizard::Refresh() {
  // The list is rebuilt each round, which drops the selection. Nothing depends on it, since Pick
  // copies what it needs at the click.
  found_->clear();
  for (const TFoundSession& s : search_->Collect()) {
    // Giving the list as parent adds the item and makes the list its owner, so clear() deletes it.
    auto* item = new QListWidgetItem(Describe(s), found_);
    // The name and address are kept apart from the shown line, so that Pick need not take that
    // line to pieces.
    item->setData(Qt::UserRole, FromCp1251(s.Name));
    item->setData(Qt::UserRole + 1,
                  QString::fromStdString(DottedAddress(s.Host)));  // which host, when two answer
  }
  // Asking comes after collecting, so answers to this question are listed from the next round on.
  search_->Ask(provider_->currentText().toStdString(), host_->text().trimmed().toStdString());
}

// Picking a session found is joining it.
void TConnectWizard::Pick(QListWidgetItem* item) {
  sessionName_->setText(item->data(Qt::UserRole).toString());
  // With the host field disabled, as for a provider other than Udp, only the session name is taken
  // over.
  if (host_->isEnabled()) host_->setText(item->data(Qt::UserRole + 1).toString());
}

TConnectChoice TConnectWizard::Choice() const {
  TConnectChoice c;
  c.Provider = provider_->currentText().toStdString();
  c.Create = create_->isChecked();
  c.Watch = watch_->isChecked();
  c.Session = ToRecordText(sessionName_->text());
  c.Player = ToRecordText(playerName_->text());
  // A disabled field keeps its text, so an address typed before switching to a new game is left
  // out here.
  c.Host = host_->isEnabled() ? host_->text().trimmed().toStdString() : "";
  // Taken as typed, in UTF-8 and without trimming: a space at the end is part of the password and
  // leads to a different key.
  c.Password = password_->text().toStdString();
  return c;
}

bool AskConnection(const ISession& session, TConnectChoice& choice, QWidget* parent,
                   const TInternetState& internet) {
  TConnectWizard wizard(session, choice, parent, internet);
  // Cancelling leaves the caller's choice as it was. On OK it is replaced as a whole, so the same
  // variable serves as preset and result.
  if (wizard.exec() != QDialog::Accepted) return false;
  choice = wizard.Choice();
  return true;
}

#include "net/qt/ConnectWizard.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "net/enet/EnetSession.h"
#include "platform/Providers.h"
#include "settings/qt/RecordText.h"

namespace {
// How often the list of sessions is asked for again.
constexpr int RefreshEveryMs = 1000;

// A numeric host address of the text, without asking a name server; 0 when there is none.
uint32_t NumericHost(const QString& text) {
  ENetAddress a{};
  return enet_address_set_host_ip(&a, text.trimmed().toLatin1().constData()) == 0 ? a.host : 0;
}

// The host field's text: the preset's, else the address typed last in this run (--host).
QString HostText(const std::string& preset, const std::vector<uint32_t>& typed) {
  if (!preset.empty() || typed.empty()) return QString::fromStdString(preset);
  char ip[64] = "";
  ENetAddress a{typed.back(), 0};
  enet_address_get_host_ip(&a, ip, sizeof ip);
  return ip;
}

// "Night - Ann, 2 players at 192.0.2.7" for one answer.
QString Describe(const TFoundSession& s) {
  char ip[64] = "";
  ENetAddress a = s.Address;
  enet_address_get_host_ip(&a, ip, sizeof ip);
  return QString("%1 - %2, %3 player%4 at %5")
      .arg(FromCp1251(s.Name), FromCp1251(s.HostName))
      .arg(s.Members)
      .arg(s.Members == 1 ? "" : "s")
      .arg(ip);
}
}  // namespace

TConnectWizard::TConnectWizard(const TEnetSession& session, const TConnectChoice& preset,
                               QWidget* parent)
    : QDialog(parent), session_(session), browser_(std::make_unique<TSessionBrowser>()) {
  setObjectName("ConnectWizard");
  setWindowTitle("Connect");
  BuildForm(preset);
  connect(&refresh_, &QTimer::timeout, this, &TConnectWizard::Refresh);
  FollowMode();
}

TConnectWizard::~TConnectWizard() = default;

// The fields, the list of sessions found and the two buttons.
void TConnectWizard::BuildForm(const TConnectChoice& preset) {
  auto* form = new QFormLayout;
  provider_ = new QComboBox(this);
  provider_->setObjectName("Provider");
  for (const std::string& name : ProviderNames()) provider_->addItem(QString::fromStdString(name));
  provider_->setCurrentIndex(
      std::max(0, provider_->findText(QString::fromStdString(preset.Provider))));
  form->addRow("Connection:", provider_);
  create_ = new QRadioButton("Start a new game", this);
  create_->setObjectName("Create");
  join_ = new QRadioButton("Join a game", this);
  join_->setObjectName("Join");
  (preset.Create ? create_ : join_)->setChecked(true);
  auto* modes = new QHBoxLayout;
  modes->addWidget(create_);
  modes->addWidget(join_);
  form->addRow("Game:", modes);
  sessionName_ = new QLineEdit(FromCp1251(preset.Session), this);
  sessionName_->setObjectName("SessionName");
  sessionName_->setMaxLength(20);
  form->addRow("Session name:", sessionName_);
  playerName_ = new QLineEdit(FromCp1251(preset.Player), this);
  playerName_->setObjectName("PlayerName");
  playerName_->setMaxLength(20);
  form->addRow("Player name:", playerName_);
  host_ = new QLineEdit(HostText(preset.Host, session_.TypedHosts()), this);
  host_->setObjectName("HostAddress");
  host_->setPlaceholderText("the local network");
  form->addRow("Host address:", host_);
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
  connect(join_, &QRadioButton::toggled, this, &TConnectWizard::FollowMode);
  connect(provider_, &QComboBox::currentIndexChanged, this, &TConnectWizard::FollowMode);
  connect(found_, &QListWidget::itemClicked, this, &TConnectWizard::Pick);
}

// Searching runs only while joining; the host address matters only then too.
void TConnectWizard::FollowMode() {
  const bool joining = join_->isChecked();
  host_->setEnabled(joining && provider_->currentIndex() == 0);
  found_->setEnabled(joining);
  found_->clear();
  browser_->Clear();
  if (!joining) return refresh_.stop();
  Refresh();
  refresh_.start(RefreshEveryMs);
}

void TConnectWizard::Refresh() {
  browser_->Collect();
  const std::vector<TFoundSession>& found = browser_->Found();
  found_->clear();
  for (const TFoundSession& s : found) {
    auto* item = new QListWidgetItem(Describe(s), found_);
    item->setData(Qt::UserRole, FromCp1251(s.Name));
  }
  browser_->Clear();
  TProvider provider = ProviderByName(provider_->currentText().toStdString());
  std::vector<uint32_t> typed = session_.TypedHosts();
  if (uint32_t host = NumericHost(host_->text()); host && provider == TProvider::Udp)
    typed.push_back(host);
  browser_->Ask(SearchTargetsOf(provider, typed), session_.Port());
}

// Picking a session found is joining it.
void TConnectWizard::Pick(QListWidgetItem* item) {
  sessionName_->setText(item->data(Qt::UserRole).toString());
}

TConnectChoice TConnectWizard::Choice() const {
  TConnectChoice c;
  c.Provider = provider_->currentText().toStdString();
  c.Create = create_->isChecked();
  c.Session = ToRecordText(sessionName_->text());
  c.Player = ToRecordText(playerName_->text());
  c.Host = host_->isEnabled() ? host_->text().trimmed().toStdString() : "";
  return c;
}

bool AskConnection(const TEnetSession& session, TConnectChoice& choice, QWidget* parent) {
  TConnectWizard wizard(session, choice, parent);
  if (wizard.exec() != QDialog::Accepted) return false;
  choice = wizard.Choice();
  return true;
}

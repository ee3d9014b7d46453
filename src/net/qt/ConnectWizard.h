#pragma once
// The Connect command's dialog: provider, a new game or joining one, the session and player
// names and a host address; while joining, it lists the sessions that answer on the network.
#include <QDialog>
#include <QTimer>
#include <memory>
#include <string>

#include "net/router/InternetAddress.h"

class QComboBox;
class QLayout;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class ISession;
class ISessionSearch;

// What the dialog was filled in with.
struct TConnectChoice {
  std::string Provider;  // a name of ProviderNames()
  bool Create = true;    // a new game, else joining one
  std::string Session;   // the session's name
  std::string Player;    // this machine's player name
  std::string Host;      // a host address to ask besides the network's, or empty
  std::string Password;  // the session's password typed for this run, or empty: none
  bool Watch = false;    // joining only to watch, steering no player
};

class TConnectWizard : public QDialog {
  Q_OBJECT

 public:
  // `session` searches, with the host addresses typed earlier in the run; `internet` is what
  // this machine's last hosting found out about friends on the internet.
  TConnectWizard(const ISession& session, const TConnectChoice& preset, QWidget* parent,
                 const TInternetState& internet = ClosedState());
  ~TConnectWizard() override;
  TConnectChoice Choice() const;
  // Asks for sessions again and lists the answers so far (every second while joining).
  void Refresh();

 private:
  void BuildForm(const TConnectChoice& preset, const TInternetState& internet);
  QLayout* BuildInternetRow(const TInternetState& internet);
  void Pick(QListWidgetItem* item);
  void FollowMode();

  QComboBox* provider_ = nullptr;
  QRadioButton* create_ = nullptr;
  QRadioButton* join_ = nullptr;
  QRadioButton* watch_ = nullptr;
  QLineEdit* sessionName_ = nullptr;
  QLineEdit* playerName_ = nullptr;
  QLineEdit* host_ = nullptr;
  QLineEdit* password_ = nullptr;
  QListWidget* found_ = nullptr;
  QTimer refresh_;
  std::unique_ptr<ISessionSearch> search_;
};

// Runs the dialog; false when it was cancelled.
bool AskConnection(const ISession& session, TConnectChoice& choice, QWidget* parent,
                   const TInternetState& internet = ClosedState());

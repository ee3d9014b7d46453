#include "shell/qt/MainForm.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLockFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTimer>
#include <exception>
#include <optional>

#include "chat/qt/ChatForm.h"
#include "core/Sizes.h"
#include "match/Recorder.h"
#include "net/Slots.h"
#include "net/enet/SessionKey.h"
#include "net/net.h"
#include "net/qt/ConnectWizard.h"
#include "net/qt/SessionPump.h"
#include "platform/qt/Cp1251.h"
#include "platform/qt/KeyMap.h"
#include "platform/qt/KeyboardFeeder.h"
#include "platform/qt/QtFrameTimer.h"
#include "platform/qt/QtImageList.h"
#include "platform/qt/QtSurface.h"
#include "platform/qt/SurfaceWidget.h"
#include "platform/sdl/SdlGamepads.h"
#include "platform/sdl/SdlSoundList.h"
#include "settings/Extras.h"
#include "settings/qt/ExtrasFile.h"
#include "settings/qt/Options.h"
#include "settings/qt/SoundFile.h"
#include "settings/settings.h"
#include "shell/qt/GamepadPump.h"
#include "shell/qt/NoticeStrip.h"
#include "shell/qt/ReplayRecording.h"
#include "shell/qt/ReplayWatcher.h"
#include "shell/shell.h"

namespace {
// The client area as designed, before the first round sizes it to the arena.
constexpr int DesignWidth = 434;
constexpr int DesignHeight = 161;
// The drawing control before the first round: a thin strip over the title.
constexpr QRect DesignStrip(0, 0, 433, 17);
// The designed border: minimise and the system menu, no maximise button.
constexpr Qt::WindowFlags DesignedBorder = Qt::Window | Qt::CustomizeWindowHint |
                                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
// Copies of the game on one desktop that get places of their own, and the step between them.
constexpr int CopyPlaces = 8;
constexpr int CopyStep = 48;
// How often a join under way is stepped: the search asks and the handshake answers this often.
constexpr int JoinPumpMs = 5;

// The first place no running copy holds, with the lock that holds it (none when all are held).
std::unique_ptr<QLockFile> TakeCopyPlace(QPoint& offset) {
  for (int place = 0; place < CopyPlaces; ++place) {
    auto lock = std::make_unique<QLockFile>(
        QDir::temp().filePath(QString("orbafulm-window-%1.lock").arg(place)));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) continue;
    offset = QPoint(place * CopyStep, place * CopyStep);
    return lock;
  }
  return nullptr;
}
}  // namespace

TMainForm::TMainForm(uint16_t port)
    : images_(std::make_unique<TQtImageList>()),
      surface_(std::make_unique<TQtSurface>(*images_)),
      timer_(std::make_unique<TQtFrameTimer>([this] {
        if (pads_) pads_->Poll();  // what the pads hold goes into this frame's keyboard snapshot
        Guard(tick_);
      })),
      sound_(std::make_unique<TSdlSoundList>()),
      session_(NewNetworkSession(port)),
      pump_(std::make_unique<TSessionPump>(*session_)),
      recorder_(NewWindowRecorder()) {
  setObjectName("MainForm");
  setWindowTitle("OrbaFulm");
  setWindowFlags(DesignedBorder);
  Platform.Surface = surface_.get();
  Platform.Images = images_.get();
  Platform.Sound = sound_.get();
  sound_->SetVolume(ReadSoundVolume(SoundFileName));  // the extras file's master volume
  Platform.Timer = timer_.get();
  Platform.Window = this;
  Session = session_.get();
  ConnectPlatform();
  BuildLabels();
  BuildMenu();
  statusBar()->setObjectName("StatusBar1");
  statusBar()->setSizeGripEnabled(false);
  ShowStatus();
  setFixedSize(DesignWidth, menuBar()->sizeHint().height() + DesignHeight);
  copyLock_ = TakeCopyPlace(copyOffset_);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, &TMainForm::FollowActivation);
  installEventFilter(new TKeyboardFeeder(Keyboard, this));  // the players' keys
}

// What the window needs only once it is up: the title's font (finding a stand-in for it and
// loading it is most of the window's own start-up), the pictures, the chat window and the pads.
void TMainForm::Prepare() {
  if (chat_) return;
  QFont title("Comic Sans MS");
  title.setBold(true);
  title.setPixelSize(64);
  title.setStyleHint(QFont::SansSerif);
  for (int px = 64; px > 20 && QFontMetrics(title).horizontalAdvance("Orba Fulm") > 311; px -= 2)
    title.setPixelSize(px);
  Label1->setFont(title);
  chat_ = std::make_unique<TChatForm>();
  Platform.Chat = chat_.get();
  connect(chat_.get(), &TChatForm::Opened, this, &TMainForm::SyncMenu);
  pads_ = std::make_unique<TGamepadPump>(std::make_unique<TSdlGamepads>(), Keyboard,
                                         [this] { ShowStatus(); });
  timer_->OnRunning = [this](bool running) {
    if (pads_) pads_->SetFramesRunning(running);
  };
  pads_->SetFramesRunning(timer_->Running());
  Guard(StartUpGame);
}

TMainForm::~TMainForm() {
  timer_->SetEnabled(false);
  sound_->Finalize();
  pump_.reset();
  session_->Close();
  UseNullSession();
  UseStartupPlatform();
}

void TMainForm::Guard(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& e) {
    ShowError(e.what());
  }
  ShowStatus();
}

// The title, the version line and the thin drawing strip above them.
void TMainForm::BuildLabels() {
  auto* client = new QWidget(this);
  setCentralWidget(client);
  Label1 = new QLabel("Orba Fulm", client);
  Label1->setObjectName("Label1");
  Label1->setGeometry(64, 24, 311, 90);
  QPalette navy = Label1->palette();  // a palette, not a style sheet: those are slow to set up
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  Label1->setPalette(navy);
  Label2 = new QLabel("Ver 1.0. To begin: Game, Start, then Enter. Keys: Game, Options.", client);
  Label2->setObjectName("Label2");
  Label2->setGeometry(8, 120, 419, 16);
  view_ = new TSurfaceWidget(client);
  surface_->SetTarget(view_);
  view_->setObjectName("DXDraw");
  view_->setGeometry(DesignStrip);
  client->installEventFilter(this);  // the drawing control follows the client area
  strip_ = new TNoticeStrip(client);
  strip_->OnGone = [] { Notices.Clear(); };
}

QAction* TMainForm::AddItem(QMenu* menu, const char* name, const char* caption, void (*command)(),
                            bool checkable) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(name);
  item->setCheckable(checkable);
  if (command)
    connect(item, &QAction::triggered, this, [this, command] {
      Guard(command);
      SyncMenu();
    });
  items_[name] = item;
  return item;
}

// The menu tree; every item calls the game's command of the same name.
void TMainForm::BuildMenu() {
  QMenu* game = menuBar()->addMenu("&Game");
  game->setObjectName("File1");
  AddItem(game, "Start1", "&Start", StartMatch);
  connect(AddItem(game, "WatchReplay1", "&Watch a replay...", nullptr), &QAction::triggered, this,
          [this] { AskAndWatchReplay(*this); });
  connect(AddItem(game, "Options1", "&Options", nullptr), &QAction::triggered, this,
          [this] { OpenOptions(); });
  AddItem(game, "Sound1", "Sound", ToggleSound, true);
  game->addSeparator()->setObjectName("N1");
  AddItem(game, "Exit1", "E&xit", ExitGame);

  QMenu* fps = menuBar()->addMenu("FPS");
  fps->setObjectName("FPS1");
  auto* rates = new QActionGroup(this);
  for (QAction* rate :
       {AddItem(fps, "N60Framespersecond1", "60 Frames per second", Choose60Fps, true),
        AddItem(fps, "N30Framespersecond1", "30 Frames per second", Choose30Fps, true),
        AddItem(fps, "N15Framespersecond1", "15 Frames per second", Choose15Fps, true)})
    rates->addAction(rate);
  AddItem(fps, "spec1", "Crash system ;-)", ToggleClearEveryFrame, true);

  QMenu* net = menuBar()->addMenu("Net Options");
  net->setObjectName("NetOptions1");
  QAction* client = AddItem(net, "IsClient1", "Is Client", nullptr, true);
  connect(client, &QAction::triggered, this, [this] {
    ToggleClientRoleShowingProgress();
    SyncMenu();
  });
  for (QAction* role : {AddItem(net, "IsServer1", "Is Server", ToggleServerRole, true), client})
    connect(role, &QAction::triggered, this, [this] {
      sessionPlayer_.clear();  // the role's session has the run's player name
      FollowActivation();
    });
  connect(AddItem(net, "Connect1", "Connect", nullptr), &QAction::triggered, this, [this] {
    Guard([this] { OpenConnectDialog(); });
    SyncMenu();
  });
  connect(AddItem(net, "SetNetSpeed1", "Set Net Speed", nullptr), &QAction::triggered, this,
          [this] { AskNetSpeed(); });
  net->addSeparator();
  connect(AddItem(net, "TickInBackground1", "Server Plays On in Background", nullptr, true),
          &QAction::triggered, this, [this] { ToggleTickInBackground(); });

  QAction* chat = menuBar()->addAction("Chat");
  chat->setObjectName("Chat1");
  chat->setCheckable(true);
  connect(chat, &QAction::triggered, this, [this] {
    Guard(ToggleChatWindow);
    SyncMenu();
  });
  items_["Chat1"] = chat;

  for (QMenu* menu : {game, fps, net})
    connect(menu, &QMenu::aboutToShow, this, &TMainForm::SyncMenu);
  SyncMenu();
}

QAction* TMainForm::Item(const std::string& name) const {
  auto it = items_.find(name);
  return it == items_.end() ? nullptr : it->second;
}

void TMainForm::SyncMenu() {
  const std::pair<const char*, bool> checks[] = {{"Sound1", SoundOn},
                                                 {"N60Framespersecond1", Menu.Fps60},
                                                 {"N30Framespersecond1", Menu.Fps30},
                                                 {"N15Framespersecond1", Menu.Fps15},
                                                 {"spec1", Menu.ClearEveryFrame},
                                                 {"IsServer1", IsServer()},
                                                 {"IsClient1", IsClient()},
                                                 {"Chat1", ChatOpen},
                                                 {"TickInBackground1", Extras.TickInBackground}};
  for (auto [name, on] : checks) items_[name]->setChecked(on);
  ShowTitle();
}

// "OrbaFulm - server, Ann" ("client", "watching") while a session is open: two copies side
// by side are told apart.
void TMainForm::ShowTitle() {
  QString title = QApplication::applicationName();
  if (title.isEmpty()) title = "OrbaFulm";
  if (Session->IsOpen() && (IsServer() || IsClient()))
    title += QString::fromUtf8(" \u2014 %1, %2")
                 .arg(IsServer() ? "server" : Watching() ? "watching" : "client",
                      FromCp1251(sessionPlayer_.empty() ? RunPlayerName() : sessionPlayer_));
  if (windowTitle() != title) setWindowTitle(title);
}

// The extras setting that lets a server with a session go on playing and sending while its
// window is not the active one; written to the extras file at once.
void TMainForm::ToggleTickInBackground() {
  Extras.TickInBackground = !Extras.TickInBackground;
  if (!WriteExtrasFile(ExtrasFileName, Extras))
    ShowError(std::string("Cannot write ") + ExtrasFileName + ".");
  FollowActivation();
  SyncMenu();
}

// The frame timer runs only while the application is active, as designed, unless this is a
// server with a session and the extras say it plays on in the background.
void TMainForm::FollowActivation() {
  const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
  const bool background = Extras.TickInBackground && IsServer() && Session->IsOpen();
  timer_->SetApplicationActive(active || background);
}

void TMainForm::OpenOptions() {
  if (!options_) return;
  if (options_->LoadFromFile()) {
    options_->show();
    options_->raise();
  }
  SyncMenu();
}

void TMainForm::AskNetSpeed() {
  NetFrameCount = 0;
  AskNumber("Net speed: [1....] - 1 - biggest (60 frames/sec):", NetCadence);
}

// Any session is closed first; a cancelled dialog leaves none.
void TMainForm::OpenConnectDialog() {
  Session->Close();
  FollowInternet();  // the router lets go of the port too
  TConnectChoice choice{Settings.DefaultProvider.Str(),
                        true,
                        RunSessionName(),
                        RunPlayerName(),
                        NetRunNames.Host,
                        ""};
  if (!AskConnection(*session_, choice, this, router_.Last())) return;
  SlotsWanted = choice.Watch ? 0 : SlotsOfOwnPlayers;
  if (!choice.Password.empty()) NetRunNames.SessionKey = SessionKeyOf(choice.Password);
  if (!choice.Host.empty()) session_->AddHostAddress(choice.Host);
  Session->SelectProvider(choice.Provider);
  if (choice.Create)
    Session->Open(choice.Session, choice.Player, true);
  else if (!JoinShowingProgress(choice.Session, choice.Player))
    return;
  TakeSessionRole(choice.Create);
  sessionPlayer_ = choice.Player;
  FollowActivation();
}

void TMainForm::ToggleClientRoleShowingProgress() {
  Guard([this] {
    if (ToggleClientMark()) JoinShowingProgress(RunSessionName(), RunPlayerName());
  });
}

// Joins while the window goes on painting: the search and the handshake run from the event
// loop, a dialog shows that it is under way, and its Cancel stops the join at any moment.
// False when cancelled; a failure throws its text.
bool TMainForm::JoinShowingProgress(const std::string& session, const std::string& player) {
  QProgressDialog progress(QString("Joining the session \"%1\"...").arg(FromCp1251(session)),
                           "Cancel", 0, 0, this);
  progress.setObjectName("JoinProgress");
  progress.setWindowTitle("Connect");
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(0);
  std::optional<std::string> failure;
  session_->OnJoined = [&failure, &progress](const std::string& text) {
    failure = text;
    progress.reset();
  };
  QTimer pump;  // the session's own pump starts only once it has a socket
  connect(&pump, &QTimer::timeout, this, [this] { session_->Pump(); });
  pump.start(JoinPumpMs);
  session_->BeginJoin(session, player);
  if (!failure) progress.exec();
  session_->OnJoined = nullptr;
  if (!failure) {
    session_->Close();
    return false;
  }
  if (!failure->empty()) throw TNetError(*failure);
  return true;
}

// Runs after every frame too, when the line has mostly not changed.
void TMainForm::ShowStatus() {
  FollowInternet();
  std::string line = internetLine_.empty() ? StatusText : StatusText + "  " + internetLine_;
  if (line != statusShown_) {
    statusBar()->showMessage(QString::fromStdString(line));
    statusShown_ = std::move(line);
  }
  ShowTitle();
}

// While this machine hosts for other machines (and the extras let it), the router is asked
// for the game port; each answer comes back to the status line through the event loop, and
// the final one goes into the chat window too.
void TMainForm::FollowInternet() {
  TPortRequest request;
  request.Port = IsServer() && Session->IsOpen() && Extras.OpenPort
                     ? PortOpenBeyondThisMachine(Session->Socket())
                     : 0;
  request.StunServer = Extras.StunServer;
  router_.Follow(request.Port != 0, request, [this](const TInternetState&) {
    QMetaObject::invokeMethod(
        this, [this] { ShowStatus(); }, Qt::QueuedConnection);
  });
  const TInternetState state = router_.Last();
  const std::string line = router_.Holding() ? InternetLine(state) : "";
  if (line == internetLine_) return;
  internetLine_ = line;
  if (chat_ && !line.empty() && state.Stage != TInternetState::TStage::Asking)
    chat_->AppendLine(line);
}

QImage TMainForm::Frame() const { return view_->CurrentFrame(); }

void TMainForm::SizeToArena(int w, int h) {
  arena_ = QSize(w, h);
  if (!fullScreen_) FitArena();
}

// The client area takes the arena pixel for pixel and the window goes to the top-left corner.
void TMainForm::FitArena() {
  const QSize outer(arena_.width() * CellPixels, menuBar()->sizeHint().height() +
                                                     arena_.height() * CellPixels +
                                                     statusBar()->sizeHint().height());
  if (designed_)
    setFixedSize(outer);
  else
    resize(outer);
  move(copyOffset_ + QPoint(2, 2));
  arenaShown_ = arena_;
  PlaceSurface();
}

// The drawing control covers the client area once an arena is shown or in full screen, where
// the frame scales to fit; before that it is the designed strip.
void TMainForm::PlaceSurface() {
  view_->setGeometry(arena_.isEmpty() && !fullScreen_ ? DesignStrip : centralWidget()->rect());
  view_->raise();
  strip_->setGeometry(0, 0, centralWidget()->width(),
                      strip_->heightForWidth(centralWidget()->width()) + 8);
  strip_->raise();
}

bool TMainForm::FullScreen() const { return fullScreen_; }

// The surface takes its place when the window manager has really resized the window (the
// client area's resize); leaving gives back the window as it was, sizeable from then on.
void TMainForm::SetFullScreen(bool on) {
  fullScreen_ = on;
  view_->SetCursorHidden(on);
  menuBar()->setVisible(!on);
  statusBar()->setVisible(!on);
  if (on) {
    placement_ = geometry();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    showFullScreen();
  } else {
    if (designed_) setWindowFlags(Qt::Window);
    designed_ = false;
    showNormal();
    setGeometry(placement_);  // the client area: the frame's margins need not be known yet
    if (arena_ != arenaShown_) FitArena();  // a round of another size came in full screen
  }
  PlaceSurface();
}

void TMainForm::ShowMessage(const std::string& text) {
  QMessageBox::information(this, QApplication::applicationName(), QString::fromStdString(text));
}

// The notice waits for the event loop, never showing inside the session's handling; one that
// comes while a notice is up is folded into it, so that boxes never pile up.
void TMainForm::ShowNotice(const std::string& text) {
  noticeText_ = QString::fromStdString(text);
  if (notice_) return notice_->setText(noticeText_);
  if (strip_->isVisible()) return strip_->Put(noticeText_, QuietNoticeMs);
  if (noticeDue_) return;
  noticeDue_ = true;
  QTimer::singleShot(0, this, &TMainForm::OpenNotice);
}

bool TMainForm::NoticeShowing() const { return notice_ || noticeDue_ || strip_->isVisible(); }

// The keys belong to a round being played here, or to a line being typed into the chat.
bool TMainForm::KeyboardIsBusy() const {
  return RoundInPlay() || (chat_ && chat_->isActiveWindow());
}

// Outside a round the notice is the modal box; in a round, or while the chat window is typed
// into, the strip over the arena, which goes away by itself.
void TMainForm::OpenNotice() {
  noticeDue_ = false;
  if (KeyboardIsBusy()) {
    strip_->Put(noticeText_, QuietNoticeMs);
    PlaceSurface();
    return;
  }
  auto* box = new QMessageBox(QMessageBox::Information, QApplication::applicationName(),
                              noticeText_, QMessageBox::Ok, this);
  box->setObjectName("Notice");
  notice_ = box;
  connect(box, &QDialog::finished, this, [this, box] {
    if (notice_ == box) notice_ = nullptr;
    Notices.Clear();
    box->deleteLater();
  });
  box->exec();
}

void TMainForm::ShowError(const std::string& text) {
  QMessageBox::critical(this, QApplication::applicationName(), QString::fromStdString(text));
}

void TMainForm::Close() { close(); }

// Menu status tips would overwrite the status line, which shows only what the game sets.
bool TMainForm::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) return true;
  return QMainWindow::event(event);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centralWidget() && event->type() == QEvent::Resize) PlaceSurface();
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
  uint8_t vk = VirtualKeyOf(*event);
  bool alt = event->modifiers() & Qt::AltModifier;
  if (!event->isAutoRepeat()) Guard([vk, alt] { WindowKeyDown(vk, alt); });
  QByteArray text = event->text().toLatin1();
  if (!alt && !text.isEmpty()) Guard([ch = static_cast<uint8_t>(text[0])] { WindowKeyPress(ch); });
}

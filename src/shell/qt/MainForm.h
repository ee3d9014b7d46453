#pragma once
// The main window: labels, the drawing surface, the menu and the status bar. It turns clicks
// and keys into the game's commands and shows the game's state.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "net/Providers.h"
#include "net/router/PortOpener.h"
#include "platform/HostWindow.h"
#include "platform/Platform.h"
#include "shell/shell.h"

class QAction;
class QLabel;
class QLockFile;
class QMessageBox;
class QMenu;
class TQtImageList;
class TQtSurface;
class TQtFrameTimer;
class TSdlSoundList;
class TSurfaceWidget;
class TOptions;
class ISession;
class TSessionPump;
class TChatForm;
class TGamepadPump;
class TNoticeStrip;
class TReplayRecorder;

class TMainForm : public QMainWindow, public IHostWindow {
  Q_OBJECT

 public:
  // The window of a game whose sessions use the game port `port`.
  explicit TMainForm(uint16_t port = GamePort);
  ~TMainForm() override;
  // Loads the pictures and makes the chat window: the rest of the window's creation, which
  // can wait until the window is shown.
  void Prepare();

  // The options dialog that the Options command opens.
  void SetOptions(TOptions* options) { options_ = options; }
  // Is Client, its join running from the event loop with the dialog of a join under way.
  void ToggleClientRoleShowingProgress();
  // Runs a command of the game; an error it raises goes to the standard error box.
  void Guard(const std::function<void()>& command);
  // A menu item by its name ("Start1", "Sound1", ...).
  QAction* Item(const std::string& name) const;
  // The menu's check marks from the game state.
  void SyncMenu();
  // The frame the surface shows now.
  QImage Frame() const;
  // What each frame timer event runs (the frame tick unless a script plays the keys).
  void SetTick(std::function<void()> tick) { tick_ = std::move(tick); }
  // Where this copy's window goes, apart from the other copies on this desktop: the top-left
  // corner, moved down and right by a step for each copy started before it and still running.
  QPoint CopyOffset() const { return copyOffset_; }
  // The ways the router is asked for the game port (stand-ins in tests); before hosting.
  void UseRouterWays(TPortOpener::TProtocols ways) { router_ = TPortKeeper(std::move(ways)); }
  // How long a notice that must not take the keyboard stays up.
  static constexpr int QuietNoticeMs = 4000;

  void SizeToArena(int w, int h) override;
  bool FullScreen() const override;
  void SetFullScreen(bool on) override;
  void ShowMessage(const std::string& text) override;
  void ShowNotice(const std::string& text) override;
  bool NoticeShowing() const override;
  void ShowError(const std::string& text) override;
  void Close() override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildLabels();
  void BuildMenu();
  QAction* AddItem(QMenu* menu, const char* name, const char* caption, void (*command)(),
                   bool checkable = false);
  void OpenOptions();
  void AskNetSpeed();
  void OpenConnectDialog();
  bool JoinShowingProgress(const std::string& session, const std::string& player);
  void OpenNotice();
  bool KeyboardIsBusy() const;
  void FollowActivation();
  void ToggleTickInBackground();
  void ShowTitle();
  void ShowStatus();
  void FollowInternet();
  void FitArena();
  void PlaceSurface();

  std::unique_ptr<TQtImageList> images_;
  std::unique_ptr<TQtSurface> surface_;
  std::unique_ptr<TQtFrameTimer> timer_;
  std::unique_ptr<TSdlSoundList> sound_;
  std::unique_ptr<ISession> session_;   // the game's session while the window is up
  std::unique_ptr<TSessionPump> pump_;  // after the session: it goes first
  std::unique_ptr<TChatForm> chat_;     // made by Prepare
  std::unique_ptr<TGamepadPump> pads_;  // read before every frame
  // Writes the matches played here.
  std::unique_ptr<TReplayRecorder> recorder_;
  TSurfaceWidget* view_ = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  std::map<std::string, QAction*> items_;
  std::function<void()> tick_ = FrameTick;
  TOptions* options_ = nullptr;
  QRect placement_;   // the window's client area, remembered while in full screen
  QSize arena_;       // cells of the arena the window was last sized to; empty before
  QSize arenaShown_;  // the arena the remembered placement fits
  bool fullScreen_ = false;
  QPointer<QMessageBox> notice_;  // the notice box showing, if one is
  TNoticeStrip* strip_ = nullptr;  // the notice shown in a round
  QString noticeText_;            // the text of the notice to show next
  bool noticeDue_ = false;        // a notice waits for the event loop
  std::unique_ptr<QLockFile> copyLock_;  // this copy's place among those on the desktop
  QPoint copyOffset_;
  std::string sessionPlayer_;  // the player name the Connect dialog opened the session with
  bool designed_ = true;  // the designed border: no maximise button, fixed size

  // The game port opened on the router while hosting for other machines, and what the status
  // line says of it (empty when not hosting).
  TPortKeeper router_;
  std::string internetLine_;
  std::string statusShown_;  // the status line as last shown
};

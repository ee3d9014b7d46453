#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ChatWindow.h"
#include "platform/FrameTimer.h"
#include "platform/HostWindow.h"
#include "platform/Keyboard.h"
#include "platform/Session.h"
#include "platform/Sound.h"
#include "platform/Surface.h"

// The platform pieces the rules reach the outside through.
struct TPlatform {
  IDrawSurface* Surface;  // drawing surface
  IImageList* Images;     // picture slots
  ISoundList* Sound;      // sound device
  IFrameTimer* Timer;     // frame timer
  IHostWindow* Window;    // main window
  ISession* Session;      // network session
  IChatWindow* Chat;      // chat window
};
extern TPlatform Platform;
// Puts back the null pieces the program starts with (when real ones go away).
void UseStartupPlatform();

// Null pieces: stubs that draw, play and show nothing, for runs with no window or device (the
// simulator, the tools, the game before its window is up). The tests' spies live with the tests.
class TNullImageList : public IImageList {
 public:
  void LoadPicture(int, const std::string&) override {}
  void Rebuild(int) override {}
};

class TNullSurface : public IDrawSurface {
 public:
  void FillBlack() override {}
  void Draw(int, int, int, int) override {}
  void TextOut(int, int, const std::string&) override {}
  void Flip() override {}

 protected:
  void DoInitialize() override {}
  void DoFinalize() override {}
};

// A sound device that never opens, so the Sound item stays off.
class TNullSound : public ISoundList {
 public:
  bool Initialize() override { return false; }
  void Finalize() override {}
  bool Initialized() const override { return false; }
  void Play(int) override {}
};

// Keeps what it is set to, since the game reads its interval and state back.
class TNullTimer : public IFrameTimer {
 public:
  void SetEnabled(bool on) override { enabled_ = on; }
  bool Enabled() const override { return enabled_; }
  void SetInterval(int ms) override { interval_ = ms; }
  int Interval() const override { return interval_; }
  int MeasuredFps() const override { return 0; }

 private:
  bool enabled_ = false;
  int interval_ = 33;
};

// Keeps only the full-screen state, which the game reads back; notices go nowhere.
class TNullWindow : public IHostWindow {
 public:
  void SizeToArena(int, int) override {}
  bool FullScreen() const override { return full_; }
  void SetFullScreen(bool on) override { full_ = on; }
  void ShowMessage(const std::string&) override {}
  void ShowError(const std::string&) override {}
  void Close() override {}

 private:
  bool full_ = false;
};

class TNullSession : public ISession {
 public:
  // One Open the session was asked for.
  struct TOpen {
    std::string Session, Player;
    bool Create;
  };
  void SelectProvider(const std::string& name) override { Providers.push_back(name); }
  void Open(const std::string& s, const std::string& p, bool create) override;
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  void SendToAll(const std::vector<uint8_t>& m) override { ToAll.push_back(m); }
  void SendToSelf(const std::vector<uint8_t>& m) override { ToSelf.push_back(m); }
  std::string FailOpen;  // when not empty, Open throws TNetError with this text
  std::vector<std::string> Providers;
  std::vector<TOpen> Opens;
  std::vector<std::vector<uint8_t>> ToAll, ToSelf;

 private:
  bool open_ = false;
};

class TNullChat : public IChatWindow {
 public:
  void AppendLine(const std::string&) override {}
  void SetVisible(bool) override {}
  void ShowWithFocus() override {}
};

// A fresh set of null pieces, owned here, installed into Platform.
struct TNullPlatform {
  TNullSurface Surface;
  TNullImageList Images;
  TNullSound Sound;
  TNullTimer Timer;
  TNullWindow Window;
  TNullSession Session;
  TNullChat Chat;
  void Install();
};

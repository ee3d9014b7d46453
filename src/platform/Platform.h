#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ChatWindow.h"
#include "platform/FrameTimer.h"
#include "platform/HostWindow.h"
#include "platform/Keyboard.h"
#include "platform/Sound.h"
#include "platform/Surface.h"

// The platform pieces the rules reach the outside through.
struct TPlatform {
  IDrawSurface* Surface;  // drawing surface
  IImageList* Images;     // picture slots
  ISoundList* Sound;      // sound device
  IFrameTimer* Timer;     // frame timer
  IHostWindow* Window;    // main window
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
  TNullChat Chat;
  void Install();
};

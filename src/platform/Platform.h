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

// Null pieces: they draw and play nothing but remember what they were asked.
class TNullImageList : public IImageList {
 public:
  void LoadPicture(int slot, const std::string& file) override;
  void Rebuild(int) override {}
  std::string Files[7];  // last file loaded into each slot
};

class TNullSurface : public IDrawSurface {
 public:
  bool Lost = false;  // simulates surfaces lost and not yet restored
  bool CanDraw() const override { return Initialized() && !Lost; }
  void FillBlack() override { ++Fills; }
  void Draw(int, int, int, int) override { ++Draws; }
  void TextOut(int x, int y, const std::string& bytes) override;
  void Flip() override { ++Flips, flipped_ = true; }
  struct TText {
    int X, Y;
    std::string Bytes;
    TCanvasFont Font;
  };
  std::vector<TText> Texts;  // the texts of the frame being drawn, or of the last one flipped
  int Fills = 0, Draws = 0, Flips = 0;

 protected:
  void DoInitialize() override {}
  void DoFinalize() override {}

 private:
  bool flipped_ = false;  // the next text starts a new frame's list
};

class TNullSound : public ISoundList {
 public:
  bool Succeeds = false;  // whether Initialize succeeds
  bool Initialize() override {
    open_ = Succeeds;
    return open_;
  }
  void Finalize() override { open_ = false; }
  bool Initialized() const override { return open_; }
  void Play(int index) override {
    if (index >= 0 && index < 10) ++Plays[index];
  }
  int Plays[10] = {};  // plays per sound
 private:
  bool open_ = false;
};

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

class TNullWindow : public IHostWindow {
 public:
  void SizeToArena(int w, int h) override {
    SizedW = w;
    SizedH = h;
    ++Sizings;
  }
  bool FullScreen() const override { return full_; }
  void SetFullScreen(bool on) override { full_ = on; }
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
  void ShowError(const std::string& text) override { Errors.push_back(text); }
  void Close() override { Closed = true; }
  int SizedW = 0, SizedH = 0;
  int Sizings = 0;  // calls of SizeToArena
  std::vector<std::string> Messages, Errors;
  bool Closed = false;

 private:
  bool full_ = false;
};

class TNullChat : public IChatWindow {
 public:
  void AppendLine(const std::string& line) override { Lines.push_back(line); }
  void SetVisible(bool on) override { Visible = on; }
  void ShowWithFocus() override { Visible = Focused = true; }
  std::vector<std::string> Lines;
  bool Visible = false, Focused = false;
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

#pragma once
// Platform pieces that draw, play and show nothing but remember what they were asked, for the
// tests to read back.
#include <string>
#include <vector>

#include "platform/Platform.h"

class TSpyImageList : public IImageList {
 public:
  void LoadPicture(int slot, const std::string& file) override {
    if (slot >= 0 && slot < SlotCount) Files[slot] = file;
  }
  void Rebuild(int) override {}
  std::string Files[SlotCount];  // last file loaded into each slot
};

class TSpySurface : public IDrawSurface {
 public:
  bool Lost = false;  // simulates surfaces lost and not yet restored
  bool CanDraw() const override { return Initialized() && !Lost; }
  void FillBlack() override { ++Fills; }
  void Draw(int, int, int, int) override { ++Draws; }
  // Only the current frame's texts are kept, so a long run stays the same size.
  void TextOut(int x, int y, const std::string& bytes) override {
    if (flipped_) Texts.clear(), flipped_ = false;
    Texts.push_back({x, y, bytes, Font});
  }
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

class TSpySound : public ISoundList {
 public:
  bool Succeeds = false;  // whether Initialize succeeds
  bool Initialize() override { return open_ = Succeeds; }
  void Finalize() override { open_ = false; }
  bool Initialized() const override { return open_; }
  void Play(int index) override {
    if (index >= 0 && index < SoundCount) ++Plays[index];
  }
  int Plays[SoundCount] = {};  // plays per sound

 private:
  bool open_ = false;
};

class TSpyWindow : public IHostWindow {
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

class TSpyChat : public IChatWindow {
 public:
  void AppendLine(const std::string& line) override { Lines.push_back(line); }
  void SetVisible(bool on) override { Visible = on; }
  void ShowWithFocus() override { Visible = Focused = true; }
  std::vector<std::string> Lines;
  bool Visible = false, Focused = false;
};

// A fresh set of spies, owned here, installed into Platform.
struct TSpyPlatform {
  TSpySurface Surface;
  TSpyImageList Images;
  TSpySound Sound;
  TNullTimer Timer;
  TSpyWindow Window;
  TSpyChat Chat;
  void Install() { Platform = {&Surface, &Images, &Sound, &Timer, &Window, &Chat}; }
};

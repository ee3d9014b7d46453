#pragma once
#include <string>

// What the rules ask of the main window around them.
class IHostWindow {
 public:
  virtual ~IHostWindow() = default;
  // Outer size, position and drawing control for an arena of w x h cells (every round whose
  // arena size differs from the last).
  virtual void SizeToArena(int w, int h) = 0;
  virtual bool FullScreen() const = 0;
  // Window <-> full screen, remembering and restoring the window placement.
  virtual void SetFullScreen(bool on) = 0;
  // The game's own notice: a plain box with one OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // A notice of the session, never shown inside the session's handling: a window shows it
  // from its event loop, replacing the text of the one it shows already (the text then holds
  // both). Without a window it is the notice box at once.
  virtual void ShowNotice(const std::string& text) { ShowMessage(text); }
  // A notice is showing or about to: the next one is folded into it.
  virtual bool NoticeShowing() const { return false; }
  // The standard error report: an error box captioned with the application title.
  virtual void ShowError(const std::string& text) = 0;
  // Closes the main window, which ends the application.
  virtual void Close() = 0;
};

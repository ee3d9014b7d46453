#pragma once
#include <string>

// The chat window as the rules see it: lines to show, and whether it shows.
class IChatWindow {
 public:
  virtual ~IChatWindow() = default;
  // Appends a line (code page 1251 bytes) at the end of the received lines.
  virtual void AppendLine(const std::string& line) = 0;
  // Shows the window in front, ready for typing, or hides it.
  virtual void SetVisible(bool on) = 0;
  // Shows the window in front with the keyboard focus in its edit box.
  virtual void ShowWithFocus() = 0;
};

#pragma once
// A strip across the top of the arena that shows a notice for a few seconds, for the times
// when a box must not come up: it is part of the main window, so it never takes the focus, the
// keyboard or the mouse.
#include <QLabel>
#include <QTimer>
#include <functional>

class TNoticeStrip : public QLabel {
  Q_OBJECT

 public:
  explicit TNoticeStrip(QWidget* parent);
  // Shows the text, or replaces the one showing; it goes `ms` after it first came up.
  void Put(const QString& text, int ms);
  // Runs once the strip went away.
  std::function<void()> OnGone;

 private:
  void Go();

  QTimer gone_;
};

/*
 * Sets up the strip's look once and leaves it hidden. Put shows it and starts the single-shot
 * timer, whose end runs Go to hide it and call OnGone.
 */
#include "shell/qt/NoticeStrip.h"

TNoticeStrip::TNoticeStrip(QWidget* parent) : QLabel(parent) {
  setObjectName("Notice");
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAlignment(Qt::AlignCenter);
  setWordWrap(true);
  setAutoFillBackground(true);
  QPalette colours = palette();  // a palette, not a style sheet: those are slow to set up
  colours.setColor(QPalette::Window, QColor(255, 255, 225));
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  gone_.setSingleShot(true);
  connect(&gone_, &QTimer::timeout, this, &TNoticeStrip::Go);
  hide();
}

void TNoticeStrip::Put(const QString& text, int ms) {
  setText(text);
  // A strip already up takes the new text but keeps its running timer.
  if (isVisible()) return;
  show();
  raise();
  gone_.start(ms);
}

void TNoticeStrip::Go() {
  hide();
  if (OnGone) OnGone();
}

// The number prompt: it insists until the reply is a whole number.
#include <QApplication>
#include <QInputDialog>

#include "settings/qt/Options.h"

namespace {
// The platform's input box over the active window; Cancel gives the initial text back.
std::string AskText(const std::string& caption, const std::string& prompt,
                    const std::string& initial) {
  bool ok = false;
  const QString reply = QInputDialog::getText(
      QApplication::activeWindow(), QString::fromStdString(caption), QString::fromStdString(prompt),
      QLineEdit::Normal, QString::fromStdString(initial), &ok);
  return ok ? reply.toStdString() : initial;
}
}  // namespace

TInputBox InputBox = AskText;

// Only the first box can be left without a number; after it, an empty reply reads as 0.
void AskNumber(const std::string& prompt, int32_t& target) {
  std::string reply = InputBox("Input:", prompt, std::to_string(target));
  if (reply.empty()) return;
  while (!ParseWholeNumber(reply, target)) reply = InputBox("Error!", prompt, reply);
}

#include "settings/qt/SpinEdit.h"

#include <QEvent>
#include <QLineEdit>
#include <limits>

#include "settings/settings.h"

// The double click lands on the text part, which is a child of its own.
TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {
  setRange(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  lineEdit()->installEventFilter(this);
}

// A limited field also gives its lower limit for text that is no number.
void TSpinEdit::SetLimits(int32_t low, int32_t high) {
  setRange(low, high);
  limited_ = true;
}

// Text left half typed ("", "-") is no number: the field then gives its lower limit.
int32_t TSpinEdit::Value() const {
  int32_t value = 0;
  if (ParseWholeNumber(text().toStdString(), value)) return value;
  return limited_ ? minimum() : 0;
}

// Leaving the field keeps the text as typed, so that OK reads "" or "-" as no number rather
// than the spin box's last value.
void TSpinEdit::focusOutEvent(QFocusEvent* event) {
  QString typed = lineEdit()->text();
  QSpinBox::focusOutEvent(event);
  if (lineEdit()->text() != typed) lineEdit()->setText(typed);
}

// The text part keeps its own handling of the click; the field only passes it on.
bool TSpinEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && event->type() == QEvent::MouseButtonDblClick) emit DoubleClicked();
  return QSpinBox::eventFilter(watched, event);
}

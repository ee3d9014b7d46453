#pragma once
// A numeric field with up and down arrows, read the way the settings want it read.
#include <QSpinBox>
#include <cstdint>

class TSpinEdit : public QSpinBox {
  Q_OBJECT
 public:
  explicit TSpinEdit(QWidget* parent);
  // Limits the field; without limits it takes any 32-bit number.
  void SetLimits(int32_t low, int32_t high);
  // The whole number the text holds; the lower limit (0 without limits) when it holds none.
  int32_t Value() const;

 signals:
  void DoubleClicked();  // on the text part of the field

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool limited_ = false;
};

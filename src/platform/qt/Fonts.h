#pragma once
// The face that stands in for the small sans-serif face the windows were laid out with.
#include <QFont>

// A condensed face keeps every caption whole at the windows' small sizes.
inline QFont SansSerifStandIn(int pixels) {
  QFont font("DejaVu Sans Condensed");
  font.setPixelSize(pixels);
  return font;
}

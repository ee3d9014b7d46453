#pragma once
#include <QPainter>

// Draws lying bonus `kind` (0 Power .. 11 Monster, in bonus-code order) on its plate;
// the blink picture has a brighter plate and a white rim around the icon.
void DrawBonus(QPainter& p, int kind, bool blink);

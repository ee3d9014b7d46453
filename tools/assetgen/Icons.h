#pragma once
#include <QString>

// The sizes of the menu icons, in pixels (square).
inline constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Draws the game's icon from its own pictures in `pictures` (players.bmp, bombfir2.bmp,
// map.bmp) and writes it as OUTDIR/hicolor/NxN/apps/NAME.png at every icon size; throws
// std::runtime_error when a picture cannot be read or an icon written.
void WriteIcons(const QString& pictures, const QString& out, const QString& name);

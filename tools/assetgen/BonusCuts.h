#pragma once
#include <QString>

// Cuts the twelve bonus pictures (patterns 26 to 37) out of a map picture into DIR as
// NAME.png (power.png, bomb.png, ...), twice their size, for the README.
void WriteBonusIcons(const QString& mapPicture, const QString& dir);

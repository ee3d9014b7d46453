#pragma once
// The Cyrillic code page 1251 that the game's text bytes are written in.
#include <QString>
#include <string>

// The text of bytes in code page 1251; an unassigned byte becomes U+FFFD.
QString FromCp1251(const std::string& bytes);

#pragma once
// Code page 1251, in which the settings file keeps its texts.
#include <cstdint>

// The Unicode character of one byte; U+FFFD for the one byte the page leaves unassigned.
char16_t Cp1251ToUnicode(uint8_t byte);
// The byte of a Unicode character; -1 when the page has none for it.
int UnicodeToCp1251(char16_t c);

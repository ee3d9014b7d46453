#pragma once
// Typed texts as the record's code page 1251 bytes (FromCp1251 shows them again).
#include <QString>
#include <string>

#include "platform/qt/Cp1251.h"

// A typed text as record bytes; a character the code page lacks becomes "?".
std::string ToRecordText(const QString& text);

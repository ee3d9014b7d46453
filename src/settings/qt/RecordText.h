#pragma once
// The dialog's texts and the record's code page 1251 bytes.
#include <QString>
#include <string>

// Bytes of the record as a text to show.
QString FromRecordText(const std::string& bytes);
// A typed text as record bytes; a character the code page lacks becomes "?".
std::string ToRecordText(const QString& text);

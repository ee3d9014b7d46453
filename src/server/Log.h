#pragma once
// The server's log: one line per event on standard output, with the UTC time it happened.
#include <string>

// "2026-12-25T01:02:03.456Z event text", flushed at once (a service manager reads it live).
void LogEvent(const std::string& event, const std::string& text);

// The text as it goes into a log line: a member's name or chat line cannot start a line of its
// own or move the terminal, since control bytes and the backslash are written as \xNN.
std::string LoggedText(const std::string& text);

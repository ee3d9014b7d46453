/*
 * Writes a stamped line per event, passing the text, but not the event word, through LoggedText.
 */
#include "server/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>

void LogEvent(const std::string& event, const std::string& text) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const int ms =
      static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
  std::printf("%s.%03dZ %s %s\n", stamp, ms, event.c_str(), LoggedText(text).c_str());
  std::fflush(stdout);
}

std::string LoggedText(const std::string& text) {
  std::string logged;
  logged.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would otherwise compare below 0x20 and be escaped,
    // breaking UTF-8 names.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f && byte != '\\') {
      logged += c;
      continue;
    }
    // Four characters, such as \x0a for a newline, and the closing null.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
    logged += escaped;
  }
  return logged;
}

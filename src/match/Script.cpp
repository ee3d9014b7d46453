/*
 * Reads an input script into lines whose frames never go backwards. ParseScript cuts off comments
 * and takes the frame number, ParseEntry handles each further token, and both leave digits and
 * ranges to ParseDecimal. Lines read before a faulty one stay in the output.
 */
#include "match/Script.h"

#include <sstream>

bool ParseDecimal(const std::string& token, uint64_t max, uint64_t& value) {
  if (token.empty()) return false;
  value = 0;
  for (char c : token) {
    if (c < '0' || c > '9') return false;
    uint64_t digit = static_cast<uint64_t>(c - '0');
    // Checks before multiplying, so value never passes max. With max 255 and value 25, a 5 passes
    // because (255 - 5) / 10 is 25, while a 6 gives 24 and is refused.
    if (digit > max || value > (max - digit) / 10) return false;  // no wrap below a small max
    value = value * 10 + digit;
  }
  return true;
}

namespace {
// One token after the frame: a key code or rK=B.
bool ParseEntry(const std::string& token, TScriptLine& line) {
  uint64_t v;
  // "r2=13" sets Remote[2] to 13; a shorter "r2=" falls through and fails as a key code.
  if (token.size() > 3 && token[0] == 'r' && token[2] == '=') {
    int k = token[1] - '0';
    if (k < 0 || k > 3 || !ParseDecimal(token.substr(3), 255, v)) return false;
    line.Remote[k] = static_cast<int>(v);
    return true;
  }
  if (!ParseDecimal(token, 255, v)) return false;
  line.Keys.push_back(static_cast<uint8_t>(v));
  return true;
}
}  // namespace

bool ParseScript(const std::string& text, std::vector<TScriptLine>& lines, std::string& error) {
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::string content = raw.substr(0, raw.find('#'));
    std::istringstream words(content);
    std::string token;
    if (!(words >> token)) continue;  // blank or comment only
    TScriptLine line{0, {}, {-1, -1, -1, -1}};
    uint64_t frame;
    bool ok = ParseDecimal(token, INT64_MAX, frame);
    line.Frame = static_cast<int64_t>(frame);
    while (ok && words >> token) ok = ParseEntry(token, line);
    // Two lines may share a frame; only a step back is refused.
    if (ok && !lines.empty() && line.Frame < lines.back().Frame) ok = false;
    if (!ok) {
      error = "input line " + std::to_string(number) + " is not valid: " + raw;
      return false;
    }
    lines.push_back(std::move(line));
  }
  return true;
}

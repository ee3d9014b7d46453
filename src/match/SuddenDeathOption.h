#pragma once
// The tools' --sudden-death S[:K]: a match whose long rounds close in, whatever the extras say.
#include <cstdint>
#include <string>

// What the option asks for.
struct TSuddenDeathOption {
  bool Given = false;        // the option was on the command line
  int32_t AfterSeconds = 0;  // S: the round's length before the first pillar falls
  int32_t EveryFrames = 0;   // K: frames (at 60 a second) between two pillars
};

// Reads S[:K]: S seconds within the extras file's range, K frames within its range (without
// it, the extras' default). Returns an error text, empty when fine.
std::string ParseSuddenDeathOption(const std::string& text, TSuddenDeathOption& option);
// Turns sudden death on in Extras as the option asks; nothing when it was not given.
void ApplySuddenDeathOption(const TSuddenDeathOption& option);

#pragma once
// An input script (the simulator's and the window's --input): which keys are held and which
// key bytes arrive, by frame.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Sizes.h"

// One line of the script: from tick Frame on, exactly Keys are held; Remote[k] >= 0 sets
// RemoteKeys[k].
struct TScriptLine {
  int64_t Frame;              // 0-based tick index
  std::vector<uint8_t> Keys;  // virtual-key codes held down
  int Remote[PlayerSlots];    // new RemoteKeys byte, or -1 to keep
};

// A whole decimal number of at most `max` (leading zeros allowed), the whole token.
bool ParseDecimal(const std::string& token, uint64_t max, uint64_t& value);
// Parses a script; on a fault returns false with a message naming the line.
bool ParseScript(const std::string& text, std::vector<TScriptLine>& lines, std::string& error);

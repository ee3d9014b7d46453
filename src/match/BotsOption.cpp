/*
 * Splits one option value at its colon and checks both halves before it writes a level, so a bad
 * value leaves the array untouched.
 */
#include "match/BotsOption.h"

#include "bots/bots.h"
#include "core/Sizes.h"
#include "match/Script.h"

namespace {
// A level by name or number; 0 for anything else.
uint8_t LevelNamed(const std::string& name) {
  if (name == "easy" || name == "1") return BotEasy;
  if (name == "normal" || name == "2") return BotNormal;
  if (name == "hard" || name == "3") return BotHard;
  return BotOff;
}
}  // namespace

std::string ParseBotsOption(const std::string& text, uint8_t levels[PlayerSlots]) {
  const std::string usage = "--bots needs MASK[:LEVEL], MASK 0..15, LEVEL easy, normal or hard";
  size_t colon = text.find(':');
  uint64_t mask;
  if (!ParseDecimal(text.substr(0, colon), 15, mask)) return usage;
  uint8_t level =
      colon == std::string::npos ? uint8_t{BotNormal} : LevelNamed(text.substr(colon + 1));
  // A colon with nothing after it ends here too.
  if (level == BotOff) return usage;
  // Clear bits leave their slots alone, so values add up: 5:hard sets slots 0 and 2 only.
  for (int i = 0; i < PlayerSlots; ++i)
    if (mask & (1u << i)) levels[i] = level;
  return "";
}

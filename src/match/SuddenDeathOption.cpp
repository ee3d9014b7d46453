/*
 * Reads the sudden death option and later lays it over Extras. Parsing fills a local copy and
 * hands it over only when both numbers are good, so a faulty text leaves the caller's option as it
 * was. Extras changes only in ApplySuddenDeathOption.
 */
#include "match/SuddenDeathOption.h"

#include "match/Script.h"
#include "settings/Extras.h"

namespace {
// A whole decimal number within [low, high].
bool NumberIn(const std::string& text, int32_t low, int32_t high, int32_t& value) {
  uint64_t n;
  // The casts need low and high to be non-negative: a negative low would turn into a huge number
  // and refuse every input.
  if (!ParseDecimal(text, static_cast<uint64_t>(high), n) || n < static_cast<uint64_t>(low))
    return false;
  value = static_cast<int32_t>(n);
  return true;
}
}  // namespace

std::string ParseSuddenDeathOption(const std::string& text, TSuddenDeathOption& option) {
  const std::string usage =
      "--sudden-death needs S[:K], S seconds " + std::to_string(SuddenDeathSecondsMin) + ".." +
      std::to_string(SuddenDeathSecondsMax) + ", K frames " + std::to_string(SuddenDeathFramesMin) +
      ".." + std::to_string(SuddenDeathFramesMax);
  const size_t colon = text.find(':');
  TSuddenDeathOption o{true, 0, TExtras{}.SuddenDeathEveryFrames};
  if (!NumberIn(text.substr(0, colon), SuddenDeathSecondsMin, SuddenDeathSecondsMax,
                o.AfterSeconds))
    return usage;
  // Without a colon K keeps the default of a fresh TExtras, not the current Extras; a colon with
  // nothing behind it is an error.
  if (colon != std::string::npos &&
      !NumberIn(text.substr(colon + 1), SuddenDeathFramesMin, SuddenDeathFramesMax, o.EveryFrames))
    return usage;
  option = o;
  return "";
}

void ApplySuddenDeathOption(const TSuddenDeathOption& option) {
  if (!option.Given) return;
  Extras.SuddenDeath = true;
  Extras.SuddenDeathAfterSeconds = option.AfterSeconds;
  Extras.SuddenDeathEveryFrames = option.EveryFrames;
}

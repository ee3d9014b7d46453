/*
 * Holds the sound names and finds an index by a linear search over them.
 */
#include "platform/Sound.h"

#include <cctype>

const char* const SoundNames[SoundCount] = {"explosive", "explayer", "exmonster", "bonus",
                                            "exitem",    "coolgame", "hohoho",    "freeze",
                                            "speed",     "ponos"};

// Only the given name is lowered, so the table must stay lowercase: "BONUS" gives 3. Comparing the
// lengths first keeps name[k] in range.
int SoundIndex(std::string_view name) {
  for (int i = 0; i < SoundCount; ++i) {
    std::string_view known = SoundNames[i];
    if (known.size() != name.size()) continue;
    bool same = true;
    for (size_t k = 0; k < known.size() && same; ++k)
      same = std::tolower(static_cast<unsigned char>(name[k])) == known[k];
    if (same) return i;
  }
  return -1;
}

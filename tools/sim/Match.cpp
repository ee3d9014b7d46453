/*
 * Plays a match from a script of key states on the game's global state. PrepareMatch resets the
 * game and loads settings and seed, so it must run before PlayMatch, which starts the round and
 * has ApplyScript set the keys ahead of each tick.
 */
#include "Match.h"

#include <fstream>
#include <sstream>

#include "platform/Keyboard.h"
#include "platform/Random.h"
#include "settings/Unit1.h"
#include "shell/Main.h"

void ApplyScript(const std::vector<TScriptLine>& lines, size_t& next, int64_t frame) {
  // Lines must be in frame order: one whose frame has passed never matches and blocks those after
  // it. Each line replaces all held keys, while a negative Remote entry leaves its byte unchanged.
  for (; next < lines.size() && lines[next].Frame == frame; ++next) {
    Keyboard.ReleaseAll();
    for (uint8_t vk : lines[next].Keys) Keyboard.Press(vk);
    for (int k = 0; k < 4; ++k)
      if (lines[next].Remote[k] >= 0) RemoteKeys[k] = static_cast<uint8_t>(lines[next].Remote[k]);
  }
}

std::string PrepareMatch(const std::string& path, uint32_t seed) {
  ResetGame();
  try {
    ReadSettingsFile(path, Settings);
  } catch (const TIOError& e) {
    return path + ": " + e.what();
  }
  ApplyLoadedSettings();
  RandSeed = seed;
  Menu.IsServer1 = true;
  NetCadence = 1;
  return "";
}

int64_t PlayMatch(const std::vector<TScriptLine>& script, int64_t frames,
                  const std::function<void(int64_t)>& afterTick) {
  Start1Click();
  FormKeyPress(13);
  int64_t rounds = 1;
  size_t next = 0;
  for (int64_t frame = 0; frame < frames; ++frame) {
    ApplyScript(script, next, frame);
    // The count starts at 1 for the Enter above, so two waits give 3.
    if (Waiting) FormKeyPress(13), ++rounds;
    DXTimerTimer();
    if (afterTick) afterTick(frame);
  }
  return rounds;
}

std::string LoadScript(const std::string& path, std::vector<TScriptLine>& script) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read input file " + path;
  std::ostringstream all;
  all << in.rdbuf();
  std::string error;
  ParseScript(all.str(), script, error);
  return error;
}

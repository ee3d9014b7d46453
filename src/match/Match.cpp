/*
 * Loads a match and drives it from a script. PrepareMatch builds on LoadMatch, and PlayMatch
 * starts a TScriptedMatch and ticks it. Each tick applies the script's keys first, then leaves a
 * finished round, then runs the frame, so input is in place before the rules read it.
 */
#include "match/Match.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/Sizes.h"
#include "net/net.h"
#include "platform/Keyboard.h"
#include "platform/Random.h"
#include "settings/settings.h"
#include "shell/shell.h"

void ApplyScript(const std::vector<TScriptLine>& lines, size_t& next, int64_t frame) {
  // Only an exact frame match moves `next` on, so lines must be in frame order and frames asked
  // for without gaps; a missed line would hold back all later ones.
  for (; next < lines.size() && lines[next].Frame == frame; ++next) {
    Keyboard.ReleaseAll();
    for (uint8_t vk : lines[next].Keys) Keyboard.Press(vk);
    // A negative entry leaves that slot's key byte as it was.
    for (int k = 0; k < PlayerSlots; ++k)
      if (lines[next].Remote[k] >= 0) RemoteKeys[k] = static_cast<uint8_t>(lines[next].Remote[k]);
  }
}

std::string LoadMatch(const std::string& path, uint32_t seed) {
  ResetGame();
  try {
    ReadSettingsFile(path, Settings);
  } catch (const TIOError& e) {
    return path + ": " + e.what();
  }
  ApplyLoadedSettings();
  // Seeded last, so nothing drawn during the reset or the settings can shift the sequence.
  RandSeed = seed;
  return "";
}

std::string PrepareMatch(const std::string& path, uint32_t seed) {
  if (std::string error = LoadMatch(path, seed); !error.empty()) return error;
  NetRole = TNetRole::Server;
  NetCadence = 1;
  return "";
}

void TScriptedMatch::Start() {
  StartMatch();
  WindowKeyPress(VK_RETURN);
  rounds_ = 1;
}

void TScriptedMatch::Tick() {
  ApplyScript(script_, next_, ticks_++);
  EnterIfWaiting();
  FrameTick();
}

void TScriptedMatch::EnterIfWaiting() {
  if (Waiting) WindowKeyPress(VK_RETURN), ++rounds_;
}

int64_t PlayMatch(const std::vector<TScriptLine>& script, int64_t frames,
                  const std::function<void(int64_t)>& afterTick) {
  TScriptedMatch match(script);
  match.Start();
  for (int64_t frame = 0; frame < frames; ++frame) {
    match.Tick();
    if (afterTick) afterTick(frame);
  }
  // A round that ends on the last tick is not followed by another Enter, so no further round is
  // counted.
  return match.Rounds();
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

void PrintSummary(int64_t frames, int64_t rounds, int64_t messages, double usPerTick) {
  std::printf("frames=%lld rounds=%lld scores=%d,%d,%d,%d messages=%lld us_per_tick=%.2f\n",
              static_cast<long long>(frames), static_cast<long long>(rounds), Scores[0], Scores[1],
              Scores[2], Scores[3], static_cast<long long>(messages), usPerTick);
}

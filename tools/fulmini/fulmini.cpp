// Writes the settings file that ships with the game: the dialog's own values, an odd arena
// that the generator fills evenly, four players' keys on one keyboard and timed powers that
// last a few seconds.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "net/Providers.h"
#include "settings/settings.h"

namespace {
// Key-table indexes in the stored order Up, Down, Left, Right, Bomb, Trigger.
constexpr uint8_t ArrowKeys[6] = {3, 2, 0, 1, 8, 6};            // arrows, Control, Shift
constexpr uint8_t LetterKeys[6] = {68, 64, 46, 49, 5, 9};       // W S A D, Space, TAB
constexpr uint8_t RightHandKeys[6] = {54, 56, 55, 57, 66, 60};  // I K J L, U, O
constexpr uint8_t KeypadKeys[6] = {24, 21, 20, 22, 16, 26};     // KP_8 5 4 6, KP_0, KP_Del
// 1/60 s: Trigger, BombLive, BombClip, GodMode, Freeze, NoClip, ShowMap, MultiBomb, Monster.
constexpr int32_t PowerTimes[9] = {600, 480, 480, 300, 180, 480, 180, 600, 300};
// Frames between network sends: server at 60/30/15, then client at 60/30/15. Every frame:
// a client then shows each frame the server draws and sends its keys every frame, for a few
// kilobytes a second.
constexpr int32_t SendIntervals[6] = {1, 1, 1, 1, 1, 1};

// The record the game ships with.
TGameSettings ShippedSettings() {
  TGameSettings s = BuiltInSettings();
  s.ArenaWidth = 21;
  s.ArenaHeight = 15;
  const uint8_t* const keys[4] = {ArrowKeys, LetterKeys, RightHandKeys, KeypadKeys};
  for (int p = 0; p < 4; ++p) std::memcpy(s.PlayerKeys[p], keys[p], 6);
  std::memcpy(s.BonusTimes, PowerTimes, sizeof PowerTimes);
  std::memcpy(s.NetTimings, SendIntervals, sizeof SendIntervals);
  s.DefaultProvider.Set(ProviderNames().front());
  s.DefaultFps = 60;
  return s;
}

constexpr const char* Usage =
    "usage: orbafulm-fulmini OUTPUT\n"
    "  writes the settings file the game ships with to OUTPUT (assets/fulm.ini in the source)\n";

// The folder a file would go into, when it is missing; empty when it is there.
std::string MissingFolder(const char* file) {
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  std::error_code e;
  return folder.empty() || std::filesystem::is_directory(folder, e) ? "" : folder.string();
}
}  // namespace

// Written through the game's own saver, so the file is exactly what OK would write.
int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(Usage, stdout);
    return 0;
  }
  if (argc != 2 || argv[1][0] == '-') {
    std::fputs(Usage, stderr);
    return 2;
  }
  if (std::string folder = MissingFolder(argv[1]); !folder.empty()) {
    std::fprintf(stderr, "orbafulm-fulmini: cannot write %s: there is no folder %s\n", argv[1],
                 folder.c_str());
    return 1;
  }
  try {
    WriteSettingsFile(argv[1], ShippedSettings());
  } catch (const TIOError& e) {
    std::fprintf(stderr, "orbafulm-fulmini: %s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}

#pragma once
// The replays/ folder of the game's folder: a new file per match, named by its date and time,
// and the oldest files removed beyond the extras' limits.
#include <cstdint>
#include <ctime>
#include <string>

inline constexpr const char* ReplayExtension = ".ofreplay";
inline constexpr const char* ReplayFolder = "replays";  // in the game's folder

// A path in `folder` (made if missing) for a match that begins at `when` (local time):
// "2026-12-25_01-30-00.ofreplay", with "_2", "_3", ... when that name is taken, so that the
// names sort in the order the matches began. Empty when the folder cannot be made.
std::string NewReplayPath(const std::string& folder, std::time_t when);
// The path of the replay of a match that begins now, in replays/ of the game's folder, the
// folder pruned to the extras' limits to make room for it; empty when the extras turn
// recording off or the folder cannot be written.
std::string ReplayPathOfNewMatch();
// Removes the oldest replays of `folder` (by their last write) while there are more than
// `keepFiles` or they hold more than `keepBytes`, never the newest one.
void PruneReplays(const std::string& folder, int64_t keepFiles, uint64_t keepBytes);

#pragma once
// The window's recording: every match played here as a local game or as its server goes to a
// new file in replays/ of the game's folder, unless the extras turn it off, and the oldest
// replays go beyond the extras' limits.
#include <memory>
#include <string>

class TReplayRecorder;

// The recorder of the window's matches (it listens while it lives).
std::unique_ptr<TReplayRecorder> NewWindowRecorder();

#pragma once
// One frame of a replay on the platform's surface, through the client's replay of a frame
// message, over the arena of its round.
#include <cstddef>

#include "match/Playback.h"
#include "match/ReplayReader.h"

// Draws frame `frame`; the window and the surface first take the size of its arena and the
// map its tiles when they differ from `shown` (which then holds the frame's arena). A tile
// picture that cannot be loaded leaves the one there.
void ShowReplayFrame(const TReplay& replay, const TReplayPlayback& playback, size_t frame,
                     TFrameArena& shown);

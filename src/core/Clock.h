#pragma once
// The game clock the rules count in: how long a frame is, and how many have been played.
#include <cstdint>

// 0 until the first tick, which sets it before any rule divides by it.
extern int32_t SpeedFactor;  // 1, 2 or 4: how many 1/60 s one frame stands for
extern int32_t FrameCount;   // playing frames since start-up (bonus blink)

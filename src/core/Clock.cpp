/*
 * Defines the clock's two shared counters, both zero at start-up.
 */
#include "core/Clock.h"

int32_t SpeedFactor = 0;
int32_t FrameCount = 0;

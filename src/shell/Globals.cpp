/*
 * Holds the state that the shell's commands, key handlers, network roles and drawing share
 * directly; CurrentFps stays 0 until a frame-rate command sets it.
 */
#include "core/Sizes.h"
#include "shell/shell.h"

TMenuChecks Menu;
bool ShowFps = false;
int16_t CurrentFps = 0;
int32_t NetCadence = 0;
int32_t NetFrameCount = 0;
bool Waiting = false;
bool RoundOver = false;
int32_t RoundEndCountdown = 0;
int32_t Scores[PlayerSlots] = {};
bool TookPart[PlayerSlots] = {};
bool SurfaceSized = false;
bool ShowMapBlink = false;
std::string StatusText = "Satus:";
bool WindowPaused = false;
std::function<void(const TDrawnFrame&)> FrameDrawn;
bool MatchStarting = false;

#include "shell/Main.h"

TMenuChecks Menu;
bool ShowFps = false;
int16_t CurrentFps = 0;
int32_t NetCadence = 0;
int32_t NetFrameCount = 0;
int32_t SpeedFactor = 0;
bool Waiting = false;
bool RoundOver = false;
int32_t RoundEndCountdown = 0;
int32_t Scores[4] = {};
bool TookPart[4] = {};
bool SurfaceSized = false;
int32_t FrameCount = 0;
bool ShowMapBlink = false;
uint8_t ClientKeys[4] = {};
uint8_t RemoteKeys[4] = {};
TRemoteOwner RemoteOwners[4] = {};
std::string StatusText = "Satus:";
TFrameBuffer FrameBuffer;
int32_t DrawCount = 0;
bool WindowPaused = false;

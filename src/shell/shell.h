#pragma once
// The game shell: menu state, round setup, the frame tick and the drawing of a frame.
#include <cstdint>
#include <string>

#include "core/Clock.h"
#include "core/Role.h"
#include "core/Sizes.h"
#include "core/SoundRequests.h"
#include "net/Frame.h"
#include "net/Session.h"
#include "platform/Keyboard.h"
#include "players/players.h"

// The main menu's check marks: game state that the window's menu mirrors (beside the sound,
// the role and the chat window, which their own modules hold).
struct TMenuChecks {
  bool Fps60 = false;            // "60 Frames per second"
  bool Fps30 = true;             // "30 Frames per second"
  bool Fps15 = false;            // "15 Frames per second"
  bool ClearEveryFrame = false;  // "Crash system ;-)": clear the surface every frame
};
extern TMenuChecks Menu;

extern bool ShowFps;        // the tick writes the "FPS: " counter
extern int16_t CurrentFps;  // 60, 30 or 15 after the first frame-rate command
// Frames between network sends until a frame-rate command picks the role's own.
inline constexpr int32_t DefaultNetCadence = 3;
extern int32_t NetCadence;           // frames between network sends
extern int32_t NetFrameCount;        // frames since the last network send
extern bool Waiting;                 // the score screen is showing
extern bool RoundOver;               // the round has ended and is to be scored
extern int32_t RoundEndCountdown;    // frames until the round ends; -1 not running
extern int32_t Scores[PlayerSlots];  // rounds won per slot
extern bool TookPart[PlayerSlots];   // slots listed on the score screen
extern bool SurfaceSized;            // the window was sized to an arena by a round
extern bool ShowMapBlink;            // wood hiding a bonus shows it in this frame
extern std::string StatusText;       // the status bar's text

// Draws pattern p of slot s and records it.
void DrawRecorded(int slot, int pattern, int x, int y);

// Start-up of the window's media: pictures, NetCadence, random seed. Throws on a picture
// that cannot be loaded (the remaining steps are skipped).
void StartUpGame();
// Wires the surface's and the session's hooks to the handlers (after the pieces are set).
void ConnectPlatform();
void StartFrameTimer();  // enables the frame timer; the game goes on
void StopFrameTimer();   // disables the frame timer; the game pauses

// Menu commands.
void StartMatch();
void ToggleSound();
void ExitGame();
void Choose60Fps();
void Choose30Fps();
void Choose15Fps();
void ToggleClearEveryFrame();
// The frame-rate command of a rate of 60, 30 or 15; false (and nothing done) for any other.
bool ChooseFrameRate(int fps);
// After a successful load: Sound item and frame rate follow the record. An invalid
// DefaultFps shows "Err:fps not 15,30,60!" and changes nothing. Returns whether the frame
// rate was valid (the dialog selects its radio button only then).
bool ApplyLoadedSettings();
void ApplyNetSpeed();
// Names that the command line sets for this run only, over the settings' (empty: unset).
struct TNetRunNames {
  std::string Session;  // session to create or join
  std::string Player;   // this machine's player name
  std::string Host;     // a host address to ask besides the local network
  // The key of the session password given (never the password itself).
  std::string SessionKey;
};
extern TNetRunNames NetRunNames;
// The session and player names of this run: the command line's, else the settings'.
std::string RunSessionName();
std::string RunPlayerName();
// Network role items: check marks the tick reads; checking one opens a session from the
// settings (the server creates it, the client joins it). Failures throw TNetError.
void ToggleServerRole();
void ToggleClientRole();
// The session's notices of members that came and went.
void MemberJoined(const TSessionPlayer& player);
void MemberLeft(const TSessionPlayer& player);
void ToggleChatWindow();
// Window keys: the main keyboard's 0 toggles the counter; Alt+Enter switches full screen.
void WindowKeyDown(uint8_t vk, bool alt);
// Character keys: the status text; Enter on the score screen starts the round.
void WindowKeyPress(uint8_t ch);

// The slot's input byte: the computer's for a computer player, the network's for a remote
// one, else its keys on the keyboard.
uint8_t PlayerInputByte(const TPlayer& player);
// This frame's input: every slot's PlayerInputByte, after the keyboard refresh and the
// computer's decisions.
TFrameInput GatherFrameInput();

// Builds a round from the settings and leaves it on the score screen.
void NewRound();
// One frame.
void FrameTick();
// The window cannot show frames now (its surface is released): its game stands still, every
// tick does nothing. Set and cleared with the surface; a host with no window never pauses.
extern bool WindowPaused;

// Drawing steps of the frame.
void DrawScoreScreen();
void ArenaPass();
void BombPass();
void DrawMonsters();
void DrawPlayers();
void DrawFpsText();

// Puts every global of the game back to its start-up state (tests, simulator).
void ResetGame();

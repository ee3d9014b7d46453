#pragma once
// The game shell: menu state, round setup, the frame tick, drawing and the draw list.
#include <cstdint>
#include <string>

#include "platform/Session.h"

// The main menu's check marks: game state that the window's menu mirrors.
struct TMenuChecks {
  bool Sound1 = false;               // "Sound"
  bool N60Framespersecond1 = false;  // "60 Frames per second"
  bool N30Framespersecond1 = true;   // "30 Frames per second"
  bool N15Framespersecond1 = false;  // "15 Frames per second"
  bool spec1 = false;                // "Crash system ;-)": clear the surface every frame
  bool IsServer1 = false;            // "Is Server"
  bool IsClient1 = false;            // "Is Client"
  bool Chat1 = false;                // "Chat"
};
extern TMenuChecks Menu;

extern bool ShowFps;               // the tick writes the "FPS: " counter
extern int16_t CurrentFps;         // 60, 30 or 15 after the first frame-rate command
extern int32_t NetCadence;         // frames between network sends
extern int32_t NetFrameCount;      // frames since the last network send
// 0 until the first tick, which sets it before any rule divides by it.
extern int32_t SpeedFactor;        // 1, 2 or 4: how many 1/60 s one frame stands for
extern bool Waiting;               // the score screen is showing
extern bool RoundOver;             // the round has ended and is to be scored
extern int32_t RoundEndCountdown;  // frames until the round ends; -1 not running
extern int32_t Scores[4];          // rounds won per slot
extern bool TookPart[4];           // slots listed on the score screen
extern bool SurfaceSized;          // the window was sized to an arena by a round
extern int32_t FrameCount;         // playing frames since start-up (bonus blink)
extern bool ShowMapBlink;          // wood hiding a bonus shows it in this frame
extern uint8_t ClientKeys[4];      // a client's key bytes, in slot order
extern uint8_t RemoteKeys[4];      // the server's last key bytes of the remote players
extern std::string StatusText;     // the status bar's text

// The session member steering one RemoteKeys byte.
struct TRemoteOwner {
  uint32_t Member = 0;   // 0: nobody yet
  bool Claimed = false;  // named in its key messages' slot mask, so no other member may steer it
};
extern TRemoteOwner RemoteOwners[4];  // one per RemoteKeys byte

// Image codes of the two texts of the score screen.
enum : uint8_t { TextScore = 50, TextPrompt = 51 };

#pragma pack(push, 1)
// One recorded draw operation, also its wire form.
struct TDrawRecord {
  int16_t X;        // pixel column of the top-left corner
  int16_t Y;        // pixel row of the top-left corner
  uint8_t Image;    // picture slot 0..6, TextScore or TextPrompt
  uint8_t Pattern;  // low byte of the pattern, terrain code or score
};
// One player as the clients see it.
struct TPlayerView {
  int16_t X;          // pixel column
  int16_t Y;          // pixel row
  uint8_t PowerBits;  // running powers; 0 when not alive
};
// What precedes the draw list in a frame message.
struct TFrameHead {
  TPlayerView PlayerView[4];  // slots 0..3
  uint16_t SoundBits;         // sounds requested since the last frame message
  uint8_t Variant;            // tile-set variant
};
inline constexpr int DrawListCapacity = 4001;
// The frame buffer: head and draw list, sent as one block.
struct TFrameBuffer {
  TFrameHead Head;
  TDrawRecord DrawList[DrawListCapacity];
};
#pragma pack(pop)
static_assert(sizeof(TDrawRecord) == 6 && sizeof(TPlayerView) == 5 && sizeof(TFrameHead) == 23);
static_assert(sizeof(TFrameBuffer) == 23 + 6 * DrawListCapacity);

extern TFrameBuffer FrameBuffer;  // the current frame's head and draw list
extern int32_t DrawCount;         // records in use in FrameBuffer.DrawList

// Appends one record; recording stops at the capacity for the rest of the frame.
void RecordDraw(int x, int y, int image, int pattern);
// Draws pattern p of slot s and records it.
void DrawRecorded(int slot, int pattern, int x, int y);

// Plays a named sound while Sound is on, and always marks it for the next frame message.
void PlaySound(const std::string& name, bool wait);

// Start-up of the window's media: pictures, NetCadence, random seed. Throws on a picture
// that cannot be loaded (the remaining steps are skipped).
void FormCreate();
// Wires the surface's and the session's hooks to the handlers (after the pieces are set).
void ConnectPlatform();
void DXDrawInitialize();  // enables the frame timer; the game goes on
void DXDrawFinalize();    // disables the frame timer; the game pauses

// Menu commands.
void Start1Click();
void Sound1Click();
void Exit1Click();
void N60Framespersecond1Click();
void N30Framespersecond1Click();
void N15Framespersecond1Click();
void spec1Click();
void ApplyNetSpeed();
// Names that the command line sets for this run only, over the settings' (empty: unset).
struct TNetRunNames {
  std::string Session;  // session to create or join
  std::string Player;   // this machine's player name
};
extern TNetRunNames NetRunNames;
// The session and player names of this run: the command line's, else the settings'.
std::string RunSessionName();
std::string RunPlayerName();
// Network role items: check marks the tick reads; checking one opens a session from the
// settings (the server creates it, the client joins it). Failures throw TNetError.
void IsServer1Click();
void IsClient1Click();
// The session's notices of members that came and went.
void DXPlay1AddPlayer(const TSessionPlayer& player);
void DXPlay1DeletePlayer(const TSessionPlayer& player);
void Chat1Click();
// Window keys: the main keyboard's 0 toggles the counter; Alt+Enter switches full screen.
void FormKeyDown(uint8_t vk, bool alt);
// Character keys: the status text; Enter on the score screen starts the round.
void FormKeyPress(uint8_t ch);

// Builds a round from the settings and leaves it on the score screen.
void NewRound();
// One frame.
void DXTimerTimer();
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

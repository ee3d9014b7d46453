#pragma once
// The game shell: menu state, round setup, the frame tick and the drawing of a frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/Role.h"
#include "core/Sizes.h"
#include "core/SoundRequests.h"
#include "net/Frame.h"
#include "net/Session.h"
#include "net/net.h"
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
// Frames between network sends of a role just taken when no frame rate was chosen yet: a
// client then sees every frame the server draws, which costs a few kilobytes a second.
inline constexpr int32_t RoleNetCadence = 1;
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
// Is Client up to the join: the mark, the send interval, the floor and the provider; true when
// the mark is now on and the session of the run's names is to be joined.
bool ToggleClientMark();
// The role of a session the Connect dialog opened: a created one makes this machine the
// server, a joined one the client, without opening anything again.
void TakeSessionRole(bool created);
// The send interval of a role just taken: the NetTimings entry of the frame rate, else
// RoleNetCadence; the count starts again.
void ApplyRoleCadence();
// The session's notices of members that came and went; on a server a member also hears the
// arena size.
void MemberJoined(const TSessionPlayer& player);
void MemberLeft(const TSessionPlayer& player);
// A member said it only watches: the notice tells so.
void MemberWatches(const TSessionPlayer& player);
// A server tells a newcomer the arena it shows, or before the first round the one the settings
// will give.
void AnnounceArenaToNewcomer();

// The notices of members that came and went, waiting to be shown or showing: what arrives
// while a notice is up is folded into it ("Ann, Bob and 3 others connected.").
class TMemberNotices {
 public:
  void Add(const std::string& name, bool joined);
  // A member only watches: told so instead of its "connected", if that is still waiting.
  void AddWatcher(const std::string& name);
  std::string Text() const;  // empty when nothing is waiting
  void Clear();              // the notice was closed

 private:
  struct TGroup {
    std::vector<std::string> First;  // the first three names
    int Count = 0;                   // names in all
  };
  TGroup joined_, watching_, left_;
};
extern TMemberNotices Notices;
// A round is being played on this machine (its first round was built and the score screen is
// gone): notices and received chat lines must not take the keyboard then.
bool RoundInPlay();
// Remote slots some member steered in a round of this match (bit i slot i).
extern uint8_t SteeredThisMatch;
// A client follows the arena size the host announced: its window, surface and replay grid.
void FollowHostArena();
// The arena size a server last told its members; 0 x 0 before it told any.
extern TArenaSize AnnouncedArena;
// Tells the members the arena size, and remembers it as told.
void AnnounceArena(int width, int height);
// At a round's start on a server: the slots steered now count as steered in this match, and
// those a member steers again are no longer the computer's.
void GiveBackSteeredSlots();
// The window and the surface take an arena of w x h cells (clamped to 1..MaxArena), unless
// they already show one of that size.
void SizeSurfaceToArena(int width, int height);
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

// A frame this machine has just drawn as the server of its match (or in a local game), before
// it goes to the clients; the picture and its draw list are in the surface and FrameBuffer.
struct TDrawnFrame {
  uint16_t Sounds = 0;      // the sounds this frame asked for
  bool MatchStart = false;  // the first frame of a match that StartMatch began
};
// Hears every such frame (the replay recorder); empty: nobody listens.
extern std::function<void(const TDrawnFrame&)> FrameDrawn;
extern bool MatchStarting;  // set by StartMatch, until the next drawn frame tells FrameDrawn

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

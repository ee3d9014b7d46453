#pragma once
// Message layouts and building, the message handler and the client's replay.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Sizes.h"
#include "net/Frame.h"
#include "net/Playout.h"
#include "net/Session.h"

extern uint8_t ClientKeys[PlayerSlots];  // a client's key bytes, in slot order
extern uint8_t RemoteKeys[PlayerSlots];  // the server's last key bytes of the remote players

// The session member steering one RemoteKeys byte.
struct TRemoteOwner {
  uint32_t Member = 0;   // 0: nobody yet
  bool Claimed = false;  // named in its key messages' slot mask, so no other member may steer it
};
extern TRemoteOwner RemoteOwners[PlayerSlots];  // one per RemoteKeys byte
extern bool ChatOpen;                           // the chat window is showing ("Chat" is checked)
extern TPlayout Playout;  // a client's frames of the host, waiting for their time to be shown

// Message kinds of the 8-byte header: the game's own two, then ours, which an older build
// ignores.
enum : uint32_t { KindGame = 0, KindChat = 1, KindArena = 2 };
// Bytes of the header (kind, payload size) before the payload.
inline constexpr size_t MessageHeaderBytes = 8;
// The longest chat text shown (and typed): a longer received one is cut there.
inline constexpr size_t ChatLineBytes = 255;

// The power bits of a player: GodTime 1, BombLive 2, NoClip 4, BombClip 8, MultiBomb 16,
// Trigger 32, Freeze 64; 0 for a slot not alive.
uint8_t PowerBitsOf(int slot);
// The letters of the running powers in power bits 1 to 6, in code page 1251: the drawn
// frame and a client's replay of it write the same.
std::string PowerLetters(uint8_t powerBits);
// A player's power letters at its pixel (x, y): red, with a lime copy over it, 8 points bold.
void DrawPowerLetters(int x, int y, const std::string& letters);
// Fills the frame head from the arena and the players.
void FillFrameHead();
// The whole frame message: header, head, draw list, four zero bytes.
std::vector<uint8_t> BuildFrameMessage();
// Builds and sends the frame message to all, then clears SoundBits.
void SendFrame();
// This machine's remote slots as a mask: bit i set when slot i's PlayerRemote flag is.
uint8_t RemoteMask();
// The key message of a client: the first k bytes of ClientKeys, then the spare bytes, of
// which the first holds RemoteMask so that the server knows whose keys they are.
std::vector<uint8_t> BuildInputMessage(int k);
// Builds and sends the key message to all.
void SendInput(int k);

// Every message of the session: chat, key bytes on the server, a frame elsewhere (only from
// the session's host) into the playout buffer, which shows the frames that are due. Messages too
// short for their header, and game messages claiming more payload than was delivered, are dropped.
void ReceiveMessage(const TSessionPlayer& from, const uint8_t* data, size_t size);
// The server's side of a key message of `size` key bytes from member `from`, with the
// sender's slot mask (0: unknown, the bytes go to the start of RemoteKeys, but never to a
// byte that another member claimed). A slot named in a mask belongs to the first member that
// names it, until that member leaves; the bytes of a message without one are still remembered
// as steered by its sender.
void TakeRemoteKeys(const uint8_t* keys, int32_t size, uint8_t mask, uint32_t from);
// A member left: the remote slots it steered (bit i slot i) are free for another, and
// returned, since the session itself does not tell which slots a member drove.
uint8_t ReleaseRemoteSlots(uint32_t member);
// A client's side of a frame message as it leaves the playout buffer: copies it into the frame
// buffer, plays its sounds and draws it over the base grid of the client's own arena. `size`
// is 23..24029.
void ReplayFrame(const uint8_t* payload, int32_t size);
// The microseconds of the steady clock the client's playout buffer counts in.
int64_t PlayoutClock();
// Replays the buffered frames whose time has come, by `early` microseconds from now (the
// frame tick passes half its interval, so that the tick nearest a frame's time shows it).
void ShowDueFrames(int64_t early);
// Replays every buffered frame at once (the session is over: nothing is left unshown).
void ShowQueuedFrames();

// The chat message of a text (code page 1251 bytes): header, the bytes, a zero byte and three
// spare zero bytes, L + 12 bytes in all.
std::vector<uint8_t> BuildChatMessage(const std::string& text);
// Sends a typed line to all, then to this machine itself; without a session nothing goes.
void SendChatLine(const std::string& text);
// The text of a chat payload: up to its first zero byte, at most `size` bytes, never past
// the `delivered` ones and never more than ChatLineBytes; empty for a size of 0 or less.
std::string ChatText(const uint8_t* payload, int32_t size, size_t delivered);
// The line shown for a text from a sender: "name>    text".
std::string ChatLineOf(const std::string& from, const std::string& text);
// A received line: appended to the window, which opens with the focus; Chat is checked.
void ShowChatLine(const std::string& from, const std::string& text);

// The arena size a host announced to its members; 0 x 0 before any announcement.
struct TArenaSize {
  int Width = 0, Height = 0;
};
extern TArenaSize HostArena;
// Runs when an arena message changed HostArena (the shell resizes a client's window).
extern std::function<void()> OnHostArena;
// The arena message of a host: header, width and height as one byte each, four zero bytes.
std::vector<uint8_t> BuildArenaMessage(int width, int height);
// Sends the arena size to all.
void SendArenaSize(int width, int height);
// A received arena message: a size of 1..MaxArena cells each way goes to HostArena; anything
// else is ignored.
void TakeArenaMessage(const uint8_t* payload, int32_t size, size_t delivered);

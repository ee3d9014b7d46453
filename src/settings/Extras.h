#pragma once
// What our own extras file holds: the settings of features beyond the game's settings record,
// which knows nothing of them. Each feature keeps its fields in a group of its own.
#include <cstdint>
#include <string>

struct TExtras {
  // [Network]
  bool TickInBackground = false;  // a server with members plays on while its window is inactive
  // [Replays]
  bool RecordReplays = true;          // matches played here are written to replays/
  int32_t KeepReplays = 100;          // the oldest replays beyond this many files are removed
  int32_t KeepReplayMegabytes = 200;  // and beyond this many megabytes
  // [Rounds]
  bool SuddenDeath = false;               // a long round closes in with falling pillars
  int32_t SuddenDeathAfterSeconds = 120;  // the round's length before the first pillar falls
  int32_t SuddenDeathEveryFrames = 12;    // frames (at 60 a second) between two pillars
  // [Host]
  std::string SessionKey;  // the session password's key (never the password); empty: none
  // [Internet]
  bool OpenPort = true;    // a UDP host asks the router to forward the game port to it
  std::string StunServer;  // host[:port] that tells the address when the router does not
  // [Playout]
  bool PlayoutBuffer = true;  // a client shows the host's frames at their pace, not as they come
};
// The ranges the [Rounds] times are taken in, by the file, the dialog and the tools.
inline constexpr int32_t SuddenDeathSecondsMin = 1, SuddenDeathSecondsMax = 3600;
inline constexpr int32_t SuddenDeathFramesMin = 1, SuddenDeathFramesMax = 600;

extern TExtras Extras;  // as read at start-up and by every load, written by the options' OK

// The extras back to their defaults, as with no file.
void ResetExtras();

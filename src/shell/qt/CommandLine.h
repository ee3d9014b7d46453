#pragma once
// The command line: network options for LAN parties and scripts. They do at start-up what
// the Net Options menu does and override the settings for this run only. An input script
// plays keys in the window, for demos, bug reports and measurements.
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

#include "match/Script.h"

class TMainForm;

struct TCommandLine {
  bool Server = false;  // --server: check "Is Server" (create the session)
  bool Client = false;  // --client: check "Is Client" (join the session)
  // --spectate: with --client, join only to watch
  bool Spectate = false;
  std::string Session;  // --session NAME, in the record's code page; empty: the settings'
  std::string Player;   // --name NAME, likewise
  std::string Host;     // --host ADDRESS[:PORT]: asked when joining, besides the local network
  uint16_t Port = 0;    // --port N (or --host's :PORT): the game port
  std::string Input;    // --input FILE: an input script to play in the window
  std::vector<TScriptLine> Script;  // its lines
  std::string Replay;               // --replay FILE: a replay to watch in the window
  bool QuitAtEnd = false;           // --quit-at-end: close after its last frame
  std::string Error;                // what is wrong with the line; empty when it is fine
  // --password PASSWORD: its key (the password itself is not kept).
  std::string SessionKey;
};

// What --help prints.
std::string CommandLineUsage();

// Reads the arguments (the program's name first).
TCommandLine ParseCommandLine(const QStringList& arguments);
// Takes the game's own options (and their values) out of argv, before Qt reads its own from
// what is left (Qt would take --name for itself), and reads them.
TCommandLine TakeCommandLine(int& argc, char** argv);
// Applies the names and the host address, then takes the roles, each through the window's
// error box on failure; then plays the input script, if any.
void ApplyCommandLine(const TCommandLine& line, TMainForm& window);

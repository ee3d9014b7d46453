#pragma once
// What a dedicated server runs by: its server file's values, then the command line's over them.
#include <cstdint>
#include <string>
#include <vector>

#include "bots/bots.h"
#include "net/Providers.h"
#include "net/router/PortOpener.h"

struct TServerConfig {
  std::string Session = "OrbaFulm";    // the session's name, as joiners type it
  std::string Name = "Server";         // the host's player name in the session
  uint16_t Port = GamePort;            // the game port it listens on
  std::string Provider = "udp";        // udp (the local network) or loopback
  std::string Settings = "fulm.ini";   // the game's settings record to play
  uint8_t BotLevel = BotNormal;        // the computer's level in the slots nobody steers
  int32_t WinPoints = 5;               // rounds a slot must win to take the match
  int32_t MinPlayers = 1;              // people in before a match starts
  int32_t ScorePauseMs = 3000;         // how long the score screen shows between rounds
  int32_t RoundSeconds = 240;          // a round still on after this long ends undecided; 0 never
  std::string Welcome = "Welcome to the OrbaFulm server.";  // chat line to each joiner
  bool RecordReplays = false;          // every match into replays/ of the server's folder
  bool OpenPort = false;               // ask the router to forward the port (UDP only)
  int32_t PortLeaseSeconds = 3600;     // the router forgets the port this long after a renewal
  std::string StunServer;              // host[:port] asked for the address when the router
                                       // gives none; empty: none
};

// The usage of orbafulm-server.
extern const char* const ServerUsage;
// Reads the server file at `path` over `config`; an error text naming the file and the key,
// empty when fine. Unknown keys and values outside their ranges are errors.
std::string ReadServerFile(const std::string& path, TServerConfig& config);
// The command line: --config FILE first (read over the defaults), then every other option
// over it. An error text, empty when fine; `help` is set for --help.
std::string ReadServerCommandLine(const std::vector<std::string>& args, TServerConfig& config,
                                  bool& help);
// What the router is asked for by a server of this config.
TPortRequest PortRequestOf(const TServerConfig& config);
// Checks one "key = value" of the server file or the command line into `config`; an error
// text, empty when fine.
std::string SetServerValue(const std::string& key, const std::string& value,
                           TServerConfig& config);

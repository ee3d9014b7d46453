#pragma once
// This machine's part in a network game; the menu's "Is Server" and "Is Client" mirror it.
#include <cstdint>

enum class TNetRole : uint8_t {
  None,    // a local game
  Server,  // runs the rules and sends every member the frames
  Client,  // sends its players' keys and shows the server's frames
};
extern TNetRole NetRole;

inline bool IsServer() { return NetRole == TNetRole::Server; }
inline bool IsClient() { return NetRole == TNetRole::Client; }

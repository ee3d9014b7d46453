#pragma once
// A loopback UDP port that nothing holds now; 0 if none came. It lies below the range the
// system hands out to sockets bound to port 0 (every ENet client's, in every test running at
// once), so no such socket can take it before the test uses it, and it is spread by process
// id, so tests side by side seldom try the same one.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

inline uint16_t FreeLoopbackPort() {
  constexpr int First = 20000, Count = 12000;  // 20000..31999, under the system's 32768..
  constexpr int GamePort = 26410;              // some tests use the game's own port as it is
  for (int tries = 0; tries < Count; ++tries) {
    const int port = First + (static_cast<int>(getpid()) * 7919 + tries * 13) % Count;
    if (port == GamePort) continue;
    int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool free = bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(s);
    if (free) return static_cast<uint16_t>(port);
  }
  return 0;
}

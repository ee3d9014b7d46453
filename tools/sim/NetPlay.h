#pragma once
// One machine of a network match, headless, over a real session: the server plays the
// scripted match in real time for its clients; a client sends its scripted keys and replays
// what arrives. Both end by themselves.
#include <string>
#include <vector>

// The usage lines of the two modes.
std::string NetUsage();
// --serve: hosts, waits for its clients, plays, writes every frame message it sends.
int Serve(const std::vector<std::string>& args);
// --join: joins, ticks as a client, writes every game message it receives.
int Join(const std::vector<std::string>& args);

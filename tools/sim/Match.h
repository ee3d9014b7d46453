#pragma once
// A scripted match as a server plays it: the simulator's and the frame dumper's common run.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Script.h"

// Loads the settings record from `path` as the game does and takes the server role with a
// send on every frame. Returns an error text, empty when fine.
std::string PrepareMatch(const std::string& path, uint32_t seed);
// Start, Enter, then `frames` ticks driven by the script (Enter again whenever a round has
// ended). `afterTick` runs after every tick with its index. Returns the rounds started by Enter.
int64_t PlayMatch(const std::vector<TScriptLine>& script, int64_t frames,
                  const std::function<void(int64_t)>& afterTick);
// Holds the keys and key bytes of the script lines from `next` on that start at `frame`.
void ApplyScript(const std::vector<TScriptLine>& lines, size_t& next, int64_t frame);
// Reads a script file; an error text, empty when fine.
std::string LoadScript(const std::string& path, std::vector<TScriptLine>& script);

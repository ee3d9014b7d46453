#pragma once
// The chat: the message of a typed line, and the line a received message shows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The chat message of a text (code page 1251 bytes): header, the bytes, a zero byte and three
// spare zero bytes, L + 12 bytes in all.
std::vector<uint8_t> BuildChatMessage(const std::string& text);
// Sends a typed line to all, then to this machine itself; without a session nothing goes.
void SendChatLine(const std::string& text);
// The text of a chat payload: up to its first zero byte, at most `size` bytes and never past
// the `delivered` ones; empty for a size of 0 or less.
std::string ChatText(const uint8_t* payload, int32_t size, size_t delivered);
// The line shown for a text from a sender: "name>    text".
std::string ChatLineOf(const std::string& from, const std::string& text);
// A received line: appended to the window, which opens with the focus; Chat is checked.
void ShowChatLine(const std::string& from, const std::string& text);

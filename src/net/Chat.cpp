// Chat lines: built, sent to everyone and to ourselves, and shown where they arrive.
#include <algorithm>
#include <cstring>

#include "net/net.h"
#include "platform/Platform.h"

// Wraps a text in a chat message, sends it to the others and to the sender as well, and on arrival
// cuts the text out of the payload and appends it to the chat window behind its sender's name.
bool ChatOpen = false;

std::vector<uint8_t> BuildChatMessage(const std::string& text) {
  const int32_t size = static_cast<int32_t>(text.size());
  std::vector<uint8_t> m(text.size() + 12, 0);
  const uint32_t kind = KindChat;
  std::memcpy(m.data(), &kind, 4);
  std::memcpy(m.data() + 4, &size, 4);
  std::memcpy(m.data() + MessageHeaderBytes, text.data(), text.size());
  return m;
}

void SendChatLine(const std::string& text) {
  const std::vector<uint8_t> m = BuildChatMessage(text);
  Session->SendToAll(m);
  Session->SendToSelf(m);
}

std::string ChatText(const uint8_t* payload, int32_t size, size_t delivered) {
  if (size <= 0) return {};
  // The smallest of the three bounds the search, so a text without a zero byte still ends inside
  // the delivered data.
  const size_t most = std::min({static_cast<size_t>(size), delivered, ChatLineBytes});
  const uint8_t* end = std::find(payload, payload + most, 0);
  return std::string(payload, end);
}

std::string ChatLineOf(const std::string& from, const std::string& text) {
  return from + ">    " + text;
}

void ShowChatLine(const std::string& from, const std::string& text) {
  Platform.Chat->AppendLine(ChatLineOf(from, text));
  Platform.Chat->ShowWithFocus();
  ChatOpen = true;
}

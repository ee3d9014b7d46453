// Any bytes as a chat message: its first four bytes are taken over by the chat kind.
#include <vector>

#include "FuzzGame.h"
#include "net/net.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzGame game;
  std::vector<uint8_t> message(data, data + size);
  for (size_t i = 0; i < 4 && i < size; ++i) message[i] = i == 0 ? KindChat : 0;
  ReceiveMessage(TSessionPlayer{3, "peer"}, message.data(), message.size());
  return 0;
}

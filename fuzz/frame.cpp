// Any bytes as a message that a client receives: a frame to replay on the client's surface over
// the grid of its own arena.
#include "FuzzGame.h"
#include "net/net.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzGame game;
  StartMatch();
  NetRole = TNetRole::Client;
  ReceiveMessage(TSessionPlayer{1, "server"}, data, size);
  return 0;
}

// Any bytes as a message that the server receives: key bytes for its remote players (which the
// first byte's low bits choose), then one frame that steps them.
#include "FuzzGame.h"
#include "net/net.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  TFuzzGame game;
  for (int i = 0; i < 4; ++i) {
    Settings.PlayerEnabled[i] = 1;
    Settings.PlayerRemote[i] = (data[0] >> i) & 1;
  }
  NetRole = TNetRole::Server;
  StartMatch();
  WindowKeyPress(VK_RETURN);
  ReceiveMessage(TSessionPlayer{2, "client"}, data + 1, size - 1);
  FrameTick();
  return 0;
}

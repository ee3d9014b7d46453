// Any bytes as a replay file: read as far as it goes, then every frame it holds played through
// the client's replay path over the arenas its header and rounds name, at every speed's pace.
#include "FuzzGame.h"
#include "match/Playback.h"
#include "match/ReplayReader.h"
#include "match/ReplayShow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzGame game;
  const TReplay replay = ReadReplay(std::string_view(reinterpret_cast<const char*>(data), size));
  TReplayPlayback playback(replay);
  TFrameArena shown;
  playback.Faster();
  playback.Faster();
  playback.NextRound();
  playback.PreviousRound();
  for (int ticks = 0; ticks < 100000 && !playback.AtEnd(); ++ticks)
    for (size_t frame : playback.Tick()) ShowReplayFrame(replay, playback, frame, shown);
  playback.StatusLine();
  return 0;
}

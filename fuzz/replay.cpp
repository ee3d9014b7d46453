// Any bytes as a replay file: read as far as it goes, then every frame it holds played through
// the client's replay path over the arenas its header and rounds name, at every speed's pace.
#include "FuzzGame.h"
#include "arena/arena.h"
#include "match/Playback.h"
#include "match/ReplayReader.h"
#include "net/net.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzGame game;
  const TReplay replay = ReadReplay(std::string_view(reinterpret_cast<const char*>(data), size));
  TReplayPlayback playback(replay);
  playback.Faster();
  playback.Faster();
  playback.NextRound();
  playback.PreviousRound();
  for (int ticks = 0; ticks < 100000 && !playback.AtEnd(); ++ticks)
    for (size_t frame : playback.Tick()) {
      const TFrameArena arena = playback.ArenaOf(frame);
      Arena.Width = arena.Width;
      Arena.Height = arena.Height;
      ReplayFrame(replay.Payload(frame), static_cast<int32_t>(replay.Frames[frame].Size));
    }
  playback.StatusLine();
  return 0;
}

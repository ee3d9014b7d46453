/*
 * Turns the drawn frames into replay files, one per recorded match. The constructor hooks Hear
 * into FrameDrawn, and from then on MatchStart and Waiting decide whether a frame opens a new
 * file, opens a round or is just appended. The payload comes from the shared FrameBuffer, whose
 * head Hear refills just before writing.
 */
#include "match/Recorder.h"

#include <ctime>

#include "arena/arena.h"
#include "bots/bots.h"
#include "net/net.h"
#include "settings/settings.h"

namespace {
// Who plays a slot in this match.
TSlotKind KindOf(int slot) {
  if (BotLevelOf(slot)) return TSlotKind::Computer;
  if (!Settings.PlayerEnabled[slot]) return TSlotKind::Out;
  return Settings.PlayerRemote[slot] ? TSlotKind::Remote : TSlotKind::Person;
}
}  // namespace

TReplayHeader HeaderOfMatch() {
  TReplayHeader h;
  h.GameVersion = OF_GAME_VERSION;
  h.FrameRate = static_cast<uint16_t>(CurrentFps > 0 ? CurrentFps : 60);
  h.Cadence = static_cast<uint16_t>(NetCadence);
  h.ArenaWidth = static_cast<uint8_t>(Arena.Width);
  h.ArenaHeight = static_cast<uint8_t>(Arena.Height);
  h.MapPicture = Settings.MapPicture.Str();
  for (int i = 0; i < PlayerSlots; ++i) h.Slots[i] = {KindOf(i), Settings.PlayerNames[i].Str()};
  h.StartTime = static_cast<int64_t>(std::time(nullptr));
  return h;
}

TReplayRecorder::TReplayRecorder(std::function<std::string()> pathOfMatch)
    : pathOfMatch_(std::move(pathOfMatch)) {
  FrameDrawn = [this](const TDrawnFrame& frame) { Hear(frame); };
}

TReplayRecorder::~TReplayRecorder() { FrameDrawn = nullptr; }

void TReplayRecorder::BeginMatch() {
  // Closed before the path is asked for, so an empty path leaves the writer shut and Hear drops
  // that match's frames.
  writer_.Close();
  rounds_ = 0;
  inRound_ = false;
  const std::string path = pathOfMatch_();
  if (!path.empty()) writer_.Open(path, HeaderOfMatch());
}

void TReplayRecorder::Hear(const TDrawnFrame& frame) {
  if (frame.MatchStart) BeginMatch();
  if (!writer_.IsOpen()) return;
  // Only the step from waiting to play opens a round. Frames() is read before this frame is
  // written, so after 120 frames the record says 120, this frame's zero-based index.
  if (!Waiting && !inRound_)
    writer_.Round({++rounds_, writer_.Frames(), static_cast<uint8_t>(Arena.Width),
                   static_cast<uint8_t>(Arena.Height), Settings.MapPicture.Str()});
  inRound_ = !Waiting;
  FillFrameHead();
  FrameBuffer.Head.SoundBits = frame.Sounds;
  writer_.Frame(reinterpret_cast<const uint8_t*>(&FrameBuffer),
                sizeof(TFrameHead) + 6 * static_cast<size_t>(DrawCount));
}

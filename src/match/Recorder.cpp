#include "match/Recorder.h"

#include <cstring>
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

TReplayRecorder::~TReplayRecorder() {
  FrameDrawn = nullptr;
  WriteQueued();
}

void TReplayRecorder::BeginMatch() {
  WriteQueued();
  writer_.Close();
  rounds_ = 0;
  inRound_ = false;
  const std::string path = pathOfMatch_();
  if (!path.empty()) writer_.Open(path, HeaderOfMatch());
}

void TReplayRecorder::Hear(const TDrawnFrame& frame) {
  if (frame.MatchStart) BeginMatch();
  if (!writer_.IsOpen()) return;
  if (!Waiting && !inRound_) {
    WriteQueued();
    writer_.Round({++rounds_, writer_.Frames(), static_cast<uint8_t>(Arena.Width),
                   static_cast<uint8_t>(Arena.Height), Settings.MapPicture.Str()});
  }
  inRound_ = !Waiting;
  FillFrameHead();
  FrameBuffer.Head.SoundBits = frame.Sounds;
  Queue(reinterpret_cast<const uint8_t*>(&FrameBuffer),
        sizeof(TFrameHead) + 6 * static_cast<size_t>(DrawCount));
}

// Keeps a frame until the writer would flush with it.
void TReplayRecorder::Queue(const uint8_t* payload, size_t size) {
  const auto length = static_cast<uint32_t>(size);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&length);
  queued_.insert(queued_.end(), bytes, bytes + sizeof length);
  queued_.insert(queued_.end(), payload, payload + size);
  if ((writer_.Frames() + ++queuedFrames_) % ReplayFramesPerFlush == 0) WriteQueued();
}

// The kept frames, in order, as each would have been written when heard.
void TReplayRecorder::WriteQueued() {
  for (size_t at = 0; at < queued_.size();) {
    uint32_t length;
    std::memcpy(&length, &queued_[at], sizeof length);
    writer_.Frame(&queued_[at + sizeof length], length);
    at += sizeof length + length;
  }
  queued_.clear();
  queuedFrames_ = 0;
}

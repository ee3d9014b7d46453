#pragma once
// The ten sounds on SDL2_mixer; only SDL's audio part is used.
#include <array>
#include <cstdint>
#include <optional>

#include "platform/EmbeddedSounds.h"
#include "platform/Sound.h"
#include "platform/sdl/PeakLimiter.h"

struct Mix_Chunk;

class TSdlSoundList : public ISoundList {
 public:
  // Sounds come from `sounds` (ended by a null name), by default those of the executable.
  explicit TSdlSoundList(const TEmbeddedSound* sounds = EmbeddedSounds) : sounds_(sounds) {}
  ~TSdlSoundList() override { Finalize(); }
  TSdlSoundList(const TSdlSoundList&) = delete;
  TSdlSoundList& operator=(const TSdlSoundList&) = delete;

  bool Initialize() override;
  void Finalize() override;
  bool Initialized() const override { return open_; }
  void Play(int index) override;
  // The master volume, 0 (silent) to 1 (as made), kept over a new start.
  void SetVolume(float volume);

  static constexpr int Channels = 16;  // plays that can sound at once

 private:
  bool LoadAll();
  void FreeAll();
  void LeaveHeadroom();
  static void Compact(Mix_Chunk& chunk);
  static int Peak(const Mix_Chunk& chunk);
  static void Limit(void* list, uint8_t* stream, int bytes);

  const TEmbeddedSound* sounds_;
  std::array<Mix_Chunk*, SoundCount> chunks_{};
  std::optional<TPeakLimiter> limiter_;  // while open
  float volume_ = 1;
  bool open_ = false;
};

#pragma once
// The ten sounds on SDL2_mixer; only SDL's audio part is used.
#include <array>

#include "platform/EmbeddedSounds.h"
#include "platform/Sound.h"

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

  static constexpr int Channels = 16;  // plays that can sound at once

 private:
  bool LoadAll();
  void FreeAll();

  const TEmbeddedSound* sounds_;
  std::array<Mix_Chunk*, SoundCount> chunks_{};
  bool open_ = false;
};

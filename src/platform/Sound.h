#pragma once
#include <string_view>

inline constexpr int SoundCount = 10;
// The ten sounds in list order; the index is also the sound's bit in the frame message.
extern const char* const SoundNames[SoundCount];

// Index of a sound by name, ignoring letter case; -1 when there is none.
int SoundIndex(std::string_view name);

// The sound list: the ten embedded sounds on the machine's sound device.
class ISoundList {
 public:
  virtual ~ISoundList() = default;
  // Opens the device and prepares the sounds; false on any failure (silently).
  virtual bool Initialize() = 0;
  // Releases the device.
  virtual void Finalize() = 0;
  virtual bool Initialized() const = 0;
  // Starts sound i; plays of the same sound may overlap.
  virtual void Play(int index) = 0;
};

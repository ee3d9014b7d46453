#pragma once
#include <cstddef>

// One WAV file carried inside the executable.
struct TEmbeddedSound {
  const char* Name;            // file name without ".wav"
  const unsigned char* Data;   // the whole file
  size_t Size;                 // bytes
};
// Every embedded sound, ended by an entry whose Name is null.
extern const TEmbeddedSound EmbeddedSounds[];

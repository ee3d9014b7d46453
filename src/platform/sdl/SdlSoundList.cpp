#include "platform/sdl/SdlSoundList.h"

#include <climits>

#include "platform/sdl/SdlLibrary.h"

namespace {
// The embedded sound of one name (letter case ignored); null when there is none.
const TEmbeddedSound* FindSound(const TEmbeddedSound* sounds, int index) {
  for (const TEmbeddedSound* s = sounds; s && s->Name; ++s)
    if (SoundIndex(s->Name) == index) return s;
  return nullptr;
}

// Opens SDL's audio and the mixer on the default device; false when either fails.
bool OpenDevice() {
  const TSdlCalls* sdl = Sdl();
  const TMixerCalls* mixer = Mixer();
  if (!mixer) return false;
  if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (mixer->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
  sdl->QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

// Closes what OpenDevice opened.
void CloseDevice() {
  Mixer()->CloseAudio();
  Sdl()->QuitSubSystem(SDL_INIT_AUDIO);
}
}  // namespace

bool TSdlSoundList::Initialize() {
  if (open_) return true;
  if (!OpenDevice()) return false;
  if (!LoadAll()) {
    FreeAll();
    CloseDevice();
    return false;
  }
  Mixer()->AllocateChannels(Channels);
  open_ = true;
  return true;
}

// Decodes the ten sounds in list order; false at the first missing or unreadable one.
bool TSdlSoundList::LoadAll() {
  for (int i = 0; i < SoundCount; ++i) {
    const TEmbeddedSound* s = FindSound(sounds_, i);
    if (!s || !s->Data || s->Size == 0 || s->Size > INT_MAX) return false;
    SDL_RWops* rw = Sdl()->RWFromConstMem(s->Data, static_cast<int>(s->Size));
    chunks_[i] = rw ? Mixer()->LoadWAV_RW(rw, 1) : nullptr;
    if (!chunks_[i]) return false;
  }
  return true;
}

void TSdlSoundList::FreeAll() {
  for (Mix_Chunk*& chunk : chunks_) {
    if (chunk) Mixer()->FreeChunk(chunk);
    chunk = nullptr;
  }
}

void TSdlSoundList::Finalize() {
  if (!open_) return;
  Mixer()->HaltChannel(-1);
  FreeAll();
  CloseDevice();
  open_ = false;
}

void TSdlSoundList::Play(int index) {
  if (!open_ || index < 0 || index >= SoundCount) return;
  if (Mixer()->PlayChannelTimed(-1, chunks_[index], 0, -1) >= 0) return;
  // Every channel busy: the oldest play gives way to the new one.
  int oldest = Mixer()->GroupOldest(-1);
  if (oldest >= 0) Mixer()->PlayChannelTimed(oldest, chunks_[index], 0, -1);
}

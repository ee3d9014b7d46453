#include "platform/sdl/SdlSoundList.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <climits>

namespace {
// SDL2_mixer and the part of SDL2 that the sounds need, loaded when sound is first turned
// on: linked into the program, the mixer's codec and sound-server libraries (some forty)
// would all be loaded before the window could show.
struct TSdlCalls {
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_RWFromConstMem) RWFromConstMem;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_GroupOldest) GroupOldest;
};

// One call of a loaded library, or null.
template <class F>
bool Find(void* library, const char* name, F& call) {
  call = library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
  return call != nullptr;
}

// The calls, loaded once; null when a library or a call is missing (a silent failure).
const TSdlCalls* Sdl() {
  static const TSdlCalls* loaded = [] {
    static TSdlCalls c;
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
    void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW);
    const bool all =
        Find(sdl, "SDL_InitSubSystem", c.InitSubSystem) &&
        Find(sdl, "SDL_QuitSubSystem", c.QuitSubSystem) &&
        Find(sdl, "SDL_RWFromConstMem", c.RWFromConstMem) &&
        Find(mixer, "Mix_OpenAudio", c.OpenAudio) && Find(mixer, "Mix_CloseAudio", c.CloseAudio) &&
        Find(mixer, "Mix_AllocateChannels", c.AllocateChannels) &&
        Find(mixer, "Mix_LoadWAV_RW", c.LoadWAV_RW) && Find(mixer, "Mix_FreeChunk", c.FreeChunk) &&
        Find(mixer, "Mix_HaltChannel", c.HaltChannel) &&
        Find(mixer, "Mix_PlayChannelTimed", c.PlayChannelTimed) &&
        Find(mixer, "Mix_GroupOldest", c.GroupOldest);
    return all ? &c : nullptr;
  }();
  return loaded;
}

// The embedded sound of one name (letter case ignored); null when there is none.
const TEmbeddedSound* FindSound(const TEmbeddedSound* sounds, int index) {
  for (const TEmbeddedSound* s = sounds; s && s->Name; ++s)
    if (SoundIndex(s->Name) == index) return s;
  return nullptr;
}

// Opens SDL's audio and the mixer on the default device; false when either fails. SDL would
// otherwise take SIGINT and SIGTERM for a quit event that the game never reads.
bool OpenDevice() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const TSdlCalls* sdl = Sdl();
  if (!sdl || sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (sdl->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
  sdl->QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

// Closes what OpenDevice opened.
void CloseDevice() {
  Sdl()->CloseAudio();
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
  Sdl()->AllocateChannels(Channels);
  open_ = true;
  return true;
}

// Decodes the ten sounds in list order; false at the first missing or unreadable one.
bool TSdlSoundList::LoadAll() {
  for (int i = 0; i < SoundCount; ++i) {
    const TEmbeddedSound* s = FindSound(sounds_, i);
    if (!s || !s->Data || s->Size == 0 || s->Size > INT_MAX) return false;
    SDL_RWops* rw = Sdl()->RWFromConstMem(s->Data, static_cast<int>(s->Size));
    chunks_[i] = rw ? Sdl()->LoadWAV_RW(rw, 1) : nullptr;
    if (!chunks_[i]) return false;
  }
  return true;
}

void TSdlSoundList::FreeAll() {
  for (Mix_Chunk*& chunk : chunks_) {
    if (chunk) Sdl()->FreeChunk(chunk);
    chunk = nullptr;
  }
}

void TSdlSoundList::Finalize() {
  if (!open_) return;
  Sdl()->HaltChannel(-1);
  FreeAll();
  CloseDevice();
  open_ = false;
}

void TSdlSoundList::Play(int index) {
  if (!open_ || index < 0 || index >= SoundCount) return;
  if (Sdl()->PlayChannelTimed(-1, chunks_[index], 0, -1) >= 0) return;
  // Every channel busy: the oldest play gives way to the new one.
  int oldest = Sdl()->GroupOldest(-1);
  if (oldest >= 0) Sdl()->PlayChannelTimed(oldest, chunks_[index], 0, -1);
}

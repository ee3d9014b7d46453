#include "platform/sdl/SdlLibrary.h"

#include <dlfcn.h>

namespace {
// One call of a loaded library, or null.
template <class F>
bool Find(void* library, const char* name, F& call) {
  call = library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
  return call != nullptr;
}
}  // namespace

// Global, so that the mixer loaded later finds SDL's symbols in it. SDL is told at once to
// leave the signals alone: it would otherwise take SIGINT and SIGTERM for a quit event that the
// game never reads, whichever of its parts is started first.
const TSdlCalls* Sdl() {
  static const TSdlCalls* loaded = []() -> const TSdlCalls* {
    static TSdlCalls c;
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
    const bool all =
        Find(sdl, "SDL_SetHint", c.SetHint) && Find(sdl, "SDL_InitSubSystem", c.InitSubSystem) &&
        Find(sdl, "SDL_QuitSubSystem", c.QuitSubSystem) &&
        Find(sdl, "SDL_PollEvent", c.PollEvent) &&
        Find(sdl, "SDL_RWFromConstMem", c.RWFromConstMem) && Find(sdl, "SDL_realloc", c.Realloc) &&
        Find(sdl, "SDL_GameControllerOpen", c.GameControllerOpen) &&
        Find(sdl, "SDL_GameControllerClose", c.GameControllerClose) &&
        Find(sdl, "SDL_GameControllerGetJoystick", c.GameControllerGetJoystick) &&
        Find(sdl, "SDL_JoystickInstanceID", c.JoystickInstanceID);
    if (!all) return nullptr;
    c.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return &c;
  }();
  return loaded;
}

const TMixerCalls* Mixer() {
  static const TMixerCalls* loaded = []() -> const TMixerCalls* {
    if (!Sdl()) return nullptr;
    static TMixerCalls c;
    void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW);
    const bool all =
        Find(mixer, "Mix_OpenAudioDevice", c.OpenAudioDevice) &&
        Find(mixer, "Mix_CloseAudio", c.CloseAudio) &&
        Find(mixer, "Mix_AllocateChannels", c.AllocateChannels) &&
        Find(mixer, "Mix_LoadWAV_RW", c.LoadWAV_RW) && Find(mixer, "Mix_FreeChunk", c.FreeChunk) &&
        Find(mixer, "Mix_HaltChannel", c.HaltChannel) &&
        Find(mixer, "Mix_PlayChannelTimed", c.PlayChannelTimed) &&
        Find(mixer, "Mix_GroupOldest", c.GroupOldest) && Find(mixer, "Mix_Volume", c.Volume) &&
        Find(mixer, "Mix_SetPostMix", c.SetPostMix);
    return all ? &c : nullptr;
  }();
  return loaded;
}

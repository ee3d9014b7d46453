#include "platform/sdl/SdlLibrary.h"

#include "platform/LoadedCall.h"

// Global, so that the mixer loaded later finds SDL's symbols in it. SDL is told at once to
// leave the signals alone: it would otherwise take SIGINT and SIGTERM for a quit event that the
// game never reads, whichever of its parts is started first.
const TSdlCalls* Sdl() {
  static const TSdlCalls* loaded = []() -> const TSdlCalls* {
    static TSdlCalls c;
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
    const bool all = FindCall(sdl, "SDL_SetHint", c.SetHint) &&
                     FindCall(sdl, "SDL_InitSubSystem", c.InitSubSystem) &&
                     FindCall(sdl, "SDL_QuitSubSystem", c.QuitSubSystem) &&
                     FindCall(sdl, "SDL_PollEvent", c.PollEvent) &&
                     FindCall(sdl, "SDL_RWFromConstMem", c.RWFromConstMem) &&
                     FindCall(sdl, "SDL_realloc", c.Realloc) &&
                     FindCall(sdl, "SDL_GameControllerOpen", c.GameControllerOpen) &&
                     FindCall(sdl, "SDL_GameControllerClose", c.GameControllerClose) &&
                     FindCall(sdl, "SDL_GameControllerGetJoystick", c.GameControllerGetJoystick) &&
                     FindCall(sdl, "SDL_JoystickInstanceID", c.JoystickInstanceID);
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
    const bool all = FindCall(mixer, "Mix_OpenAudioDevice", c.OpenAudioDevice) &&
                     FindCall(mixer, "Mix_CloseAudio", c.CloseAudio) &&
                     FindCall(mixer, "Mix_AllocateChannels", c.AllocateChannels) &&
                     FindCall(mixer, "Mix_LoadWAV_RW", c.LoadWAV_RW) &&
                     FindCall(mixer, "Mix_FreeChunk", c.FreeChunk) &&
                     FindCall(mixer, "Mix_HaltChannel", c.HaltChannel) &&
                     FindCall(mixer, "Mix_PlayChannelTimed", c.PlayChannelTimed) &&
                     FindCall(mixer, "Mix_GroupOldest", c.GroupOldest) &&
                     FindCall(mixer, "Mix_Volume", c.Volume) &&
                     FindCall(mixer, "Mix_SetPostMix", c.SetPostMix);
    return all ? &c : nullptr;
  }();
  return loaded;
}

#pragma once
// SDL2 and SDL2_mixer, loaded when the pads or the sounds first need them rather than linked:
// linked, SDL and the mixer's codec and sound-server libraries (some forty) would all be
// loaded before the window could show.
#include <SDL.h>
#include <SDL_mixer.h>

// The part of SDL that the pads and the sounds call.
struct TSdlCalls {
  decltype(&SDL_SetHint) SetHint;
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_PollEvent) PollEvent;
  decltype(&SDL_RWFromConstMem) RWFromConstMem;
  decltype(&SDL_realloc) Realloc;
  decltype(&SDL_GameControllerOpen) GameControllerOpen;
  decltype(&SDL_GameControllerClose) GameControllerClose;
  decltype(&SDL_GameControllerGetJoystick) GameControllerGetJoystick;
  decltype(&SDL_JoystickInstanceID) JoystickInstanceID;
};

// The part of SDL2_mixer that the sounds call.
struct TMixerCalls {
  decltype(&Mix_OpenAudioDevice) OpenAudioDevice;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_GroupOldest) GroupOldest;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_SetPostMix) SetPostMix;
};

// SDL's calls, loaded on the first call (SDL then installs no signal handlers); null when the
// library or one of them is missing.
const TSdlCalls* Sdl();
// The mixer's calls (SDL's too are then there), likewise.
const TMixerCalls* Mixer();

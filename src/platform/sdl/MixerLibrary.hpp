// MixerLibrary: SDL_mixer's functions, looked up at run time. SDL_mixer brings some 25
// libraries of its own; opened after the window shows its backdrop, they do not hold up the
// first frame, and a machine without it plays silent.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <string>

namespace plv {

struct MixerLibrary {
  decltype(&Mix_Init) Init;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadWAV) LoadWAV;
  decltype(&Mix_LoadMUS) LoadMUS;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_FreeMusic) FreeMusic;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_PlayMusic) PlayMusic;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_HaltMusic) HaltMusic;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_VolumeMusic) VolumeMusic;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_PlayingMusic) PlayingMusic;
  decltype(&Mix_Pause) Pause;
  decltype(&Mix_PauseMusic) PauseMusic;
  decltype(&Mix_Resume) Resume;
  decltype(&Mix_ResumeMusic) ResumeMusic;

  // Loads the library once and for the whole run; null, with the reason, when it or one of
  // its functions is missing.
  static const MixerLibrary *load(std::string &why);
};

// The loaded table; only once load() has given one.
const MixerLibrary &Mixer();

} // namespace plv

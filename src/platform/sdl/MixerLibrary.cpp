#include "platform/sdl/MixerLibrary.hpp"

#include <dlfcn.h>

namespace plv {

namespace {

MixerLibrary table;
bool loaded = false;

template <typename F> bool find(void *lib, const char *name, F &to, std::string &why) {
  to = reinterpret_cast<F>(dlsym(lib, name));
  if (!to)
    why = std::string("SDL_mixer has no ") + name;
  return to != nullptr;
}

} // namespace

const MixerLibrary *MixerLibrary::load(std::string &why) {
  if (loaded)
    return &table;
  // Never closed: the mixer's threads and callbacks live as long as the game.
  void *lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char *e = dlerror();
    why = e ? e : "cannot load SDL_mixer";
    return nullptr;
  }
  MixerLibrary t{};
  bool ok =
      find(lib, "Mix_Init", t.Init, why) && find(lib, "Mix_Quit", t.Quit, why) &&
      find(lib, "Mix_OpenAudio", t.OpenAudio, why) &&
      find(lib, "Mix_CloseAudio", t.CloseAudio, why) &&
      find(lib, "Mix_AllocateChannels", t.AllocateChannels, why) &&
      find(lib, "Mix_LoadWAV", t.LoadWAV, why) && find(lib, "Mix_LoadMUS", t.LoadMUS, why) &&
      find(lib, "Mix_FreeChunk", t.FreeChunk, why) &&
      find(lib, "Mix_FreeMusic", t.FreeMusic, why) &&
      find(lib, "Mix_PlayChannel", t.PlayChannel, why) &&
      find(lib, "Mix_PlayMusic", t.PlayMusic, why) &&
      find(lib, "Mix_HaltChannel", t.HaltChannel, why) &&
      find(lib, "Mix_HaltMusic", t.HaltMusic, why) && find(lib, "Mix_Volume", t.Volume, why) &&
      find(lib, "Mix_VolumeMusic", t.VolumeMusic, why) &&
      find(lib, "Mix_Playing", t.Playing, why) &&
      find(lib, "Mix_PlayingMusic", t.PlayingMusic, why) && find(lib, "Mix_Pause", t.Pause, why) &&
      find(lib, "Mix_PauseMusic", t.PauseMusic, why) && find(lib, "Mix_Resume", t.Resume, why) &&
      find(lib, "Mix_ResumeMusic", t.ResumeMusic, why);
  if (!ok) {
    dlclose(lib);
    return nullptr;
  }
  table = t;
  loaded = true;
  return &table;
}

const MixerLibrary &Mixer() { return table; }

} // namespace plv

#include "platform/sdl/SdlAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/Math.hpp"

#include <cmath>
#include <cstdio>

namespace plv {

namespace {
int mixVolume(float v) { return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME)); }

std::string otherFormat(const std::string &path) {
  auto swap = [&](const char *from, const char *to) {
    size_t n = path.size();
    return n > 4 && path.compare(n - 4, 4, from) == 0 ? path.substr(0, n - 4) + to : std::string();
  };
  std::string s = swap(".ogg", ".wav");
  return s.empty() ? swap(".wav", ".ogg") : s;
}
} // namespace

SdlAudio::SdlAudio(std::string contentDir) : contentDir_(std::move(contentDir)) {
  allocated_ = Mix_AllocateChannels(-1);
  for (int c = allocated_ - 1; c >= 0; --c)
    free_.push_back(c);
}

SdlAudio::~SdlAudio() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto &[path, c] : chunks_)
    if (c)
      Mix_FreeChunk(c);
  for (auto &[path, m] : music_)
    if (m)
      Mix_FreeMusic(m);
}

Mix_Chunk *SdlAudio::chunk(const std::string &path) {
  if (auto it = chunks_.find(path); it != chunks_.end())
    return it->second;
  Mix_Chunk *c = Mix_LoadWAV((contentDir_ + "/" + path).c_str());
  if (!c) {
    std::string why = Mix_GetError();
    if (std::string other = otherFormat(path); !other.empty())
      c = Mix_LoadWAV((contentDir_ + "/" + other).c_str());
    if (!c)
      std::fprintf(stderr, "plovrantis: cannot play %s (%s); it stays silent\n", path.c_str(),
                   why.c_str());
  }
  chunks_[path] = c;
  return c;
}

Mix_Music *SdlAudio::music(const std::string &path) {
  if (auto it = music_.find(path); it != music_.end())
    return it->second;
  Mix_Music *m = Mix_LoadMUS((contentDir_ + "/" + path).c_str());
  if (!m) {
    std::string why = Mix_GetError();
    if (std::string other = otherFormat(path); !other.empty())
      m = Mix_LoadMUS((contentDir_ + "/" + other).c_str());
    if (!m)
      std::fprintf(stderr, "plovrantis: cannot play %s (%s); it stays silent\n", path.c_str(),
                   why.c_str());
  }
  music_[path] = m;
  return m;
}

void SdlAudio::stopMusic() {
  Mix_HaltMusic();
  musicVoice_ = -1;
}

int SdlAudio::channelFor(int voice) {
  if (auto it = channels_.find(voice); it != channels_.end())
    return it->second;
  if (free_.empty()) {
    int more = allocated_ < 8 ? 8 : allocated_ * 2;
    Mix_AllocateChannels(more);
    for (int c = more - 1; c >= allocated_; --c)
      free_.push_back(c);
    allocated_ = more;
  }
  int c = free_.back();
  free_.pop_back();
  channels_[voice] = c;
  return c;
}

void SdlAudio::play(int voice, const AudioClip &clip, bool loop, float volume) {
  if (musicVoice_ == voice)
    stopMusic();
  int c = channelFor(voice);
  Mix_HaltChannel(c);
  if (loop && clip && musicVoice_ < 0) {
    Mix_Music *m = music(clip.path);
    if (!m)
      return;
    musicVoice_ = voice;
    Mix_VolumeMusic(mixVolume(volume));
    Mix_PlayMusic(m, -1);
    return;
  }
  Mix_Chunk *k = clip ? chunk(clip.path) : nullptr;
  if (!k)
    return;
  Mix_Volume(c, mixVolume(volume));
  Mix_PlayChannel(c, k, loop ? -1 : 0);
}

void SdlAudio::stop(int voice) {
  if (voice == musicVoice_)
    stopMusic();
  if (auto it = channels_.find(voice); it != channels_.end())
    Mix_HaltChannel(it->second);
}

void SdlAudio::setVolume(int voice, float volume) {
  if (voice == musicVoice_)
    Mix_VolumeMusic(mixVolume(volume));
  Mix_Volume(channelFor(voice), mixVolume(volume));
}

bool SdlAudio::isPlaying(int voice) const {
  if (voice == musicVoice_)
    return Mix_PlayingMusic() != 0;
  auto it = channels_.find(voice);
  return it != channels_.end() && Mix_Playing(it->second) != 0;
}

void SdlAudio::release(int voice) {
  if (voice == musicVoice_)
    stopMusic();
  auto it = channels_.find(voice);
  if (it == channels_.end())
    return;
  Mix_HaltChannel(it->second);
  free_.push_back(it->second);
  channels_.erase(it);
}

} // namespace plv

#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/MixerLibrary.hpp"

#include <SDL.h>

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
  allocated_ = Mixer().AllocateChannels(-1);
  for (int c = allocated_ - 1; c >= 0; --c)
    free_.push_back(c);
}

SdlAudio::~SdlAudio() {
  Mixer().HaltChannel(-1);
  Mixer().HaltMusic();
  for (auto &[path, c] : chunks_)
    if (c)
      Mixer().FreeChunk(c);
  for (auto &[path, m] : music_)
    if (m)
      Mixer().FreeMusic(m);
}

Mix_Chunk *SdlAudio::chunk(const std::string &path) {
  if (auto it = chunks_.find(path); it != chunks_.end())
    return it->second;
  Mix_Chunk *c = Mixer().LoadWAV((contentDir_ + "/" + path).c_str());
  if (!c) {
    std::string why = Mix_GetError();
    if (std::string other = otherFormat(path); !other.empty())
      c = Mixer().LoadWAV((contentDir_ + "/" + other).c_str());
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
  Mix_Music *m = Mixer().LoadMUS((contentDir_ + "/" + path).c_str());
  if (!m) {
    std::string why = Mix_GetError();
    if (std::string other = otherFormat(path); !other.empty())
      m = Mixer().LoadMUS((contentDir_ + "/" + other).c_str());
    if (!m)
      std::fprintf(stderr, "plovrantis: cannot play %s (%s); it stays silent\n", path.c_str(),
                   why.c_str());
  }
  music_[path] = m;
  return m;
}

void SdlAudio::stopMusic() {
  Mixer().HaltMusic();
  musicVoice_ = -1;
}

int SdlAudio::channelFor(int voice) {
  if (auto it = channels_.find(voice); it != channels_.end())
    return it->second;
  if (free_.empty()) {
    int more = allocated_ < 8 ? 8 : allocated_ * 2;
    Mixer().AllocateChannels(more);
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
  Mixer().HaltChannel(c);
  if (loop && clip && musicVoice_ < 0) {
    Mix_Music *m = music(clip.path);
    if (!m)
      return;
    musicVoice_ = voice;
    Mixer().VolumeMusic(mixVolume(volume));
    Mixer().PlayMusic(m, -1);
    return;
  }
  Mix_Chunk *k = clip ? chunk(clip.path) : nullptr;
  if (!k)
    return;
  Mixer().Volume(c, mixVolume(volume));
  Mixer().PlayChannel(c, k, loop ? -1 : 0);
}

void SdlAudio::stop(int voice) {
  if (voice == musicVoice_)
    stopMusic();
  if (auto it = channels_.find(voice); it != channels_.end())
    Mixer().HaltChannel(it->second);
}

void SdlAudio::setVolume(int voice, float volume) {
  if (voice == musicVoice_)
    Mixer().VolumeMusic(mixVolume(volume));
  Mixer().Volume(channelFor(voice), mixVolume(volume));
}

bool SdlAudio::isPlaying(int voice) const {
  if (voice == musicVoice_)
    return Mixer().PlayingMusic() != 0;
  auto it = channels_.find(voice);
  return it != channels_.end() && Mixer().Playing(it->second) != 0;
}

void SdlAudio::release(int voice) {
  if (voice == musicVoice_)
    stopMusic();
  auto it = channels_.find(voice);
  if (it == channels_.end())
    return;
  Mixer().HaltChannel(it->second);
  free_.push_back(it->second);
  channels_.erase(it);
}

} // namespace plv

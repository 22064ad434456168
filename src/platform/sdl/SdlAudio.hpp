// SdlAudio: the sound device through SDL_mixer; one mixer channel per voice.
//
// Effects load from the content folder on first play and stay decoded. A looping clip (the
// music) streams as SDL_mixer's music instead, decoded as it plays, so nothing waits for a
// whole file to decode; only one voice at a time can hold it, a second looping voice plays
// decoded. A clip that cannot be read plays as silence, said once per file on stderr.
// "x.ogg" falls back to "x.wav" and back.
#pragma once

#include "platform/Audio.hpp"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace plv {

class SdlAudio : public AudioDevice {
public:
  // The mixer must be open (Mix_OpenAudio) for as long as this lives.
  explicit SdlAudio(std::string contentDir);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio &) = delete;
  SdlAudio &operator=(const SdlAudio &) = delete;

  void play(int voice, const AudioClip &clip, bool loop, float volume) override;
  void stop(int voice) override;
  void setVolume(int voice, float volume) override;
  bool isPlaying(int voice) const override;
  void release(int voice) override;

private:
  Mix_Chunk *chunk(const std::string &path);
  Mix_Music *music(const std::string &path);
  void stopMusic();
  int channelFor(int voice);

  std::string contentDir_;
  std::map<std::string, Mix_Chunk *> chunks_; // null: could not be read
  std::map<std::string, Mix_Music *> music_;  // null: could not be read
  int musicVoice_ = -1;                       // the voice the streamed music plays for
  std::unordered_map<int, int> channels_;     // voice -> channel
  std::vector<int> free_;
  int allocated_ = 0;
};

} // namespace plv

// WebAudio: the game's voices on the page's Web Audio context. Browsers start sound only
// after a touch, so the page unlocks the context on the first one; music asked for before
// that starts then, effects before that are not heard.
#pragma once

#include "platform/Audio.hpp"

namespace plv {

class WebAudio : public AudioDevice {
public:
  void play(int voice, const AudioClip &clip, bool loop, float volume) override;
  void stop(int voice) override;
  void setVolume(int voice, float volume) override;
  bool isPlaying(int voice) const override;
};

} // namespace plv

#include "platform/web/WebAudio.hpp"

#include <emscripten.h>

namespace plv {

namespace {
EM_JS(void, plv_play, (int voice, const char *path, int loop, float volume),
      { Plv.audio.play(voice, UTF8ToString(path), loop, volume); });
EM_JS(void, plv_stop, (int voice), { Plv.audio.stop(voice); });
EM_JS(void, plv_volume, (int voice, float volume), { Plv.audio.volume(voice, volume); });
EM_JS(int, plv_playing, (int voice), { return Plv.audio.playing(voice); });
} // namespace

void WebAudio::play(int voice, const AudioClip &clip, bool loop, float volume) {
  if (!clip) {
    stop(voice);
    return;
  }
  plv_play(voice, clip.path.c_str(), loop, volume);
}

void WebAudio::stop(int voice) { plv_stop(voice); }

void WebAudio::setVolume(int voice, float volume) { plv_volume(voice, volume); }

bool WebAudio::isPlaying(int voice) const { return plv_playing(voice) != 0; }

} // namespace plv

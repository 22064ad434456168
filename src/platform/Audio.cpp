#include "platform/Audio.hpp"
#include "platform/Math.hpp"

#include <map>

namespace plv {

namespace {
// Keeps what a real device would know, and makes no sound. It also stands in while the real
// device opens (after the first frame is up): what still loops then carries over to it.
class SilentDevice : public AudioDevice {
public:
  void play(int voice, const AudioClip &clip, bool loop, float volume) override {
    voices_[voice] = {clip, loop, volume, true};
  }
  void stop(int voice) override { voices_[voice].playing = false; }
  void setVolume(int voice, float volume) override {
    if (auto it = voices_.find(voice); it != voices_.end())
      it->second.volume = volume;
  }
  bool isPlaying(int voice) const override {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing;
  }
  void release(int voice) override { voices_.erase(voice); }

  // A one-shot effect is over by the time a device opens; a loop (the music) goes on there.
  void handOver(AudioDevice &to) const {
    for (const auto &[voice, v] : voices_)
      if (v.playing && v.loop && v.clip)
        to.play(voice, v.clip, true, v.volume);
  }

private:
  struct Voice {
    AudioClip clip;
    bool loop = false;
    float volume = 1;
    bool playing = false;
  };
  std::map<int, Voice> voices_; // by voice, so loops carry over in the order they were made
};

std::unique_ptr<AudioDevice> &current() {
  static std::unique_ptr<AudioDevice> d = std::make_unique<SilentDevice>();
  return d;
}
int nextVoice = 1;
} // namespace

AudioDevice &Audio::device() { return *current(); }

void Audio::setDevice(std::unique_ptr<AudioDevice> device) {
  if (!device) {
    current() = std::make_unique<SilentDevice>();
    return;
  }
  if (auto *silent = dynamic_cast<SilentDevice *>(current().get()))
    silent->handOver(*device);
  current() = std::move(device);
}

AudioSource::AudioSource() : voice_(nextVoice++) {}
AudioSource::~AudioSource() { Audio::device().release(voice_); }

void AudioSource::Play() {
  ++plays_;
  playing_ = clip;
  Audio::device().play(voice_, clip, loop, volume_);
}

void AudioSource::Stop() {
  playing_ = {};
  Audio::device().stop(voice_);
}

bool AudioSource::isPlaying() const { return Audio::device().isPlaying(voice_); }

void AudioSource::setVolume(float v) {
  v = Clamp01(v);
  if (v == volume_)
    return;
  volume_ = v;
  Audio::device().setVolume(voice_, v);
}

} // namespace plv

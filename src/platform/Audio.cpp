#include "platform/Audio.hpp"
#include "platform/Math.hpp"

#include <unordered_map>

namespace plv {

namespace {
// Keeps what a real device would know, and makes no sound.
class SilentDevice : public AudioDevice {
public:
  void play(int voice, const AudioClip &, bool, float) override { playing_[voice] = true; }
  void stop(int voice) override { playing_[voice] = false; }
  void setVolume(int, float) override {}
  bool isPlaying(int voice) const override {
    auto it = playing_.find(voice);
    return it != playing_.end() && it->second;
  }
  void release(int voice) override { playing_.erase(voice); }

private:
  std::unordered_map<int, bool> playing_;
};

std::unique_ptr<AudioDevice> &current() {
  static std::unique_ptr<AudioDevice> d = std::make_unique<SilentDevice>();
  return d;
}
int nextVoice = 1;
} // namespace

AudioDevice &Audio::device() { return *current(); }

void Audio::setDevice(std::unique_ptr<AudioDevice> device) {
  current() = device ? std::move(device) : std::make_unique<SilentDevice>();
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

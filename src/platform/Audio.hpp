// Audio: clips, players and the device that mixes them.
//
// Starting a player stops what it was playing. Sounds ignore the time scale. Without a
// device (headless, no sound card) a silent one keeps the same bookkeeping.
#pragma once

#include "platform/Component.hpp"

#include <memory>
#include <string>

namespace plv {

struct AudioClip {
  std::string path; // relative to the content folder
  explicit operator bool() const { return !path.empty(); }
  bool operator==(const AudioClip &) const = default;
};

// What a backend implements; one voice per audio player.
class AudioDevice {
public:
  virtual ~AudioDevice() = default;
  virtual void play(int voice, const AudioClip &clip, bool loop, float volume) = 0;
  virtual void stop(int voice) = 0;
  virtual void setVolume(int voice, float volume) = 0;
  virtual bool isPlaying(int voice) const = 0;
  virtual void release(int voice) { stop(voice); }
};

class Audio {
public:
  static AudioDevice &device();
  // A device set after the silent one picks up the loops it was playing; null goes silent.
  static void setDevice(std::unique_ptr<AudioDevice> device);
};

class AudioSource : public Component {
public:
  AudioSource();
  ~AudioSource() override;
  AudioClip clip;
  bool loop = false;
  void Play();
  void Stop();
  bool isPlaying() const;
  float volume() const { return volume_; }
  void setVolume(float v);
  // How many times Play started this player (tests read it).
  int plays() const { return plays_; }
  const AudioClip &playingClip() const { return playing_; }

private:
  int voice_;
  float volume_ = 1;
  int plays_ = 0;
  AudioClip playing_;
};

} // namespace plv

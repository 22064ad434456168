// AudioManager: the one audio manager of the process: music on one player, every effect
// on another, and the global sound switch.
#pragma once

#include "platform/Audio.hpp"
#include "platform/Engine.hpp"

namespace plv {

class AudioManager : public Behaviour {
public:
  AudioManager();
  AudioClip MusicHolder, PopUp, Win, GameOver, ready, click;
  AudioClip tourEndClip, wrongClip, timeUpClip;
  Ref<AudioSource> Music; // plays the music
  Ref<AudioSource> fx;    // plays the effects, one at a time

  static AudioManager *Instance() { return instance.get(); }
  static void resetShared();

  void Click();
  void popup();
  void gameover();
  void win();
  void Ready();
  void tourEnd(); // the fiftieth country done
  void wrong();   // a wrong quiz answer
  void timeUp();  // a level's or a quiz's time ran out

  void Start() override;
  void Update() override;

private:
  static inline Ref<AudioManager> instance;
  void play(const AudioClip &clip);
};

} // namespace plv

// AudioManager: the one audio manager of the process: music on one player, every effect
// on another, and the global sound switch.
#pragma once

#include "platform/Audio.hpp"
#include "platform/Engine.hpp"

namespace plv {

class AudioManager : public Behaviour {
public:
  AudioManager();
  AudioClip music, popupSound, winSound, gameOverSound, readySound, clickSound;
  AudioClip tourEndSound, wrongSound, timeUpSound;
  Ref<AudioSource> musicPlayer;   // plays the music
  Ref<AudioSource> effectsPlayer; // plays the effects, one at a time

  static AudioManager *Instance() { return instance.get(); }
  static void resetShared();

  void PlayClick();
  void PlayPopup();
  void PlayGameOver();
  void PlayWin();
  void PlayReady();
  void PlayTourEnd(); // the fiftieth country done
  void PlayWrong();   // a wrong quiz answer
  void PlayTimeUp();  // a level's or a quiz's time ran out

  void Start() override;
  void Update() override;

private:
  static inline Ref<AudioManager> instance;
  void play(const AudioClip &clip);
};

} // namespace plv

/*
 * Plays music and effects through two separate players, both governed by the sound switch in
 * GameState. Start() settles which object is the shared one, and Update() carries the switch over
 * to both volumes.
 */
#include "services/AudioManager.hpp"
#include "platform/GameObject.hpp"
#include "state/GameState.hpp"

namespace plv {

AudioManager::AudioManager() {
  expose("PlayClick", &AudioManager::PlayClick);
  expose("PlayPopup", &AudioManager::PlayPopup);
  expose("PlayGameOver", &AudioManager::PlayGameOver);
  expose("PlayWin", &AudioManager::PlayWin);
  expose("PlayReady", &AudioManager::PlayReady);
  expose("PlayTourEnd", &AudioManager::PlayTourEnd);
  expose("PlayWrong", &AudioManager::PlayWrong);
  expose("PlayTimeUp", &AudioManager::PlayTimeUp);
}

// Only forgets the shared reference, so that the next Start() can claim it; the old object is not
// destroyed.
void AudioManager::resetShared() { instance = {}; }

void AudioManager::Start() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
  if (GameState::current().soundOn)
    if (AudioSource *m = musicPlayer.get()) {
      m->clip = music;
      m->Play();
    }
}

// Volume is set on every frame, so a changed switch is heard without any call to this class, and
// muted music is not stopped.
void AudioManager::Update() {
  float v = GameState::current().soundOn ? 1.0f : 0.0f;
  if (AudioSource *m = musicPlayer.get())
    m->setVolume(v);
  if (AudioSource *f = effectsPlayer.get())
    f->setVolume(v);
}

// All effects share one player, so a new clip takes the place of the one before.
void AudioManager::play(const AudioClip &clip) {
  if (!GameState::current().soundOn)
    return;
  if (AudioSource *f = effectsPlayer.get()) {
    f->clip = clip;
    f->Play();
  }
}

void AudioManager::PlayClick() { play(clickSound); }
void AudioManager::PlayPopup() { play(popupSound); }
void AudioManager::PlayGameOver() { play(gameOverSound); }
void AudioManager::PlayWin() { play(winSound); }
void AudioManager::PlayReady() { play(readySound); }
void AudioManager::PlayTourEnd() { play(tourEndSound); }
void AudioManager::PlayWrong() { play(wrongSound); }
void AudioManager::PlayTimeUp() { play(timeUpSound); }

} // namespace plv

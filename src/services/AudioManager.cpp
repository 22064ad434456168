#include "services/AudioManager.hpp"
#include "platform/GameObject.hpp"
#include "state/GameState.hpp"

namespace plv {

AudioManager::AudioManager() {
  expose("Click", &AudioManager::Click);
  expose("popup", &AudioManager::popup);
  expose("gameover", &AudioManager::gameover);
  expose("win", &AudioManager::win);
  expose("Ready", &AudioManager::Ready);
  expose("tourEnd", &AudioManager::tourEnd);
  expose("wrong", &AudioManager::wrong);
  expose("timeUp", &AudioManager::timeUp);
}

void AudioManager::resetShared() { instance = {}; }

void AudioManager::Start() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
  if (GameState::current().soundOn)
    if (AudioSource *m = Music.get()) {
      m->clip = MusicHolder;
      m->Play();
    }
}

void AudioManager::Update() {
  float v = GameState::current().soundOn ? 1.0f : 0.0f;
  if (AudioSource *m = Music.get())
    m->setVolume(v);
  if (AudioSource *f = fx.get())
    f->setVolume(v);
}

void AudioManager::play(const AudioClip &clip) {
  if (!GameState::current().soundOn)
    return;
  if (AudioSource *f = fx.get()) {
    f->clip = clip;
    f->Play();
  }
}

void AudioManager::Click() { play(click); }
void AudioManager::popup() { play(PopUp); }
void AudioManager::gameover() { play(GameOver); }
void AudioManager::win() { play(Win); }
void AudioManager::Ready() { play(ready); }
void AudioManager::tourEnd() { play(tourEndClip); }
void AudioManager::wrong() { play(wrongClip); }
void AudioManager::timeUp() { play(timeUpClip); }

} // namespace plv

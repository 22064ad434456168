/*
 * Handles a tile's tap and its wandering, with the game's progress held in statics of
 * SystemManager and GManager. A tap that matches GManager::C may start a tile pass, adds points,
 * flips the tile and raises GManager::C by one; another tap sets SystemManager::over and leads to
 * the game-over state after 0.7 s. CheckSides looks in four directions, chooses a free neighbour
 * and hands it to swapWith, which records both places and tweens the two tiles across.
 */
#include "board/Parametres.hpp"
#include "board/Metro.hpp"
#include "board/Taken.hpp"
#include "board/sliderCode.hpp"
#include "board/spriteHolder.hpp"
#include "levelflow/GManager.hpp"
#include "levelflow/SystemManager.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"
#include "platform/Tween.hpp"
#include "services/AudioManager.hpp"

namespace plv {

// These strings are the names the methods are called by; Invoke("CallGameOver") in the tap rule
// depends on the first.
Parametres::Parametres() {
  expose("CallGameOver", &Parametres::CallGameOver);
  expose("CheckSides", &Parametres::CheckSides);
  expose("clean", &Parametres::clean);
  expose("Switch", &Parametres::Switch);
}

void Parametres::Start() { Initiation(); }

void Parametres::Initiation() {
  sm = FindObjectOfType<SystemManager>();
  if (GameObject *bar = GameObject::Find("AgainsstTime"))
    AgainstTime = bar->GetComponent<Slider>();
  // Until a first swap, from and topos both hold the starting place, so Switch has a valid target.
  direction = Direction::Null;
  from = topos = transform().position();
}

// Tap rule -------------------------------------------------------------------------------

void Parametres::OnMouseUpAsButton() {
  // Stop limits the tile to one judged tap, and over shuts out the other tiles while the delayed
  // game over is pending.
  if (!SystemManager::CanPlay || Input::touchCount() > 1 || Stop || SystemManager::over)
    return;
  AudioManager *audio = FindObjectOfType<AudioManager>();
  if (!audio)
    Debug::Log("No Audio Manager in The Scene");
  else
    audio->Click();

  // An empty mynumber takes the wrong-tap branch, since the emptiness check comes before the first
  // entry is read.
  if (!mynumber.empty() && mynumber[0] == GManager::C) {
    if (SystemManager::ss) {
      mt = FindObjectOfType<Metro>();
      if (Metro *m = mt.get())
        m->tikrar(1);
    }
    // Once Finished is set, a right tap brings no points and no refill, but the tile still flips
    // and the count goes on.
    if (!SystemManager::Finished) {
      if (Slider *bar = AgainstTime.get()) {
        float max = bar->maxValue;
        // Clamped before the conversion: a float beyond int's range has no int to become.
        int points = static_cast<int>(Clamp(max - (max - bar->value()), 1.0f, 100.0f));
        // The score grows by the bar's value without its fraction, held to 1 to 100: a value of
        // 42.9 adds 42, and one of 0.4 adds 1.
        SystemManager::score += points;
        SystemManager::maxscore = SystemManager::score;
        if (auto *popup = FindObjectOfType<sliderCode>()) {
          popup->s = std::to_string(points);
          popup->settextactive();
        }
        bar->setValue(bar->maxValue);
      }
    }
    if (boom)
      Instantiate(boom, transform().position(), Quat::Identity());
    StartCoroutine("flip", flip());
    Tween::Rotate(gameObject(), {0, 180, 0}, 0.15f);
    // Raised after the comparison above, so the next tile to match is the one whose first entry is
    // one higher.
    GManager::C += 1;
    Stop = true;
  } else {
    if (audio)
      audio->gameover();
    Stop = true;
    if (YN.size() > 1)
      if (auto *view = gameObject()->GetComponent<SpriteRenderer>())
        view->sprite = YN[1];
    Invoke("CallGameOver", 0.7f);
    SystemManager::over = true;
  }
}

// The state is written before SwitchState is called, so the switch starts from GameOver; without a
// SystemManager in the scene only the state changes.
void Parametres::CallGameOver() {
  SystemManager::myState = SystemState::GameOver;
  sm = FindObjectOfType<SystemManager>();
  if (SystemManager *m = sm.get())
    m->SwitchState();
}

// The short wait puts the new face partway into the 0.15 s turn started beside it.
Task Parametres::flip() {
  co_await seconds(0.05f);
  if (!YN.empty())
    if (auto *view = gameObject()->GetComponent<SpriteRenderer>())
      view->sprite = YN[0];
}

// Wandering ------------------------------------------------------------------------------

static bool freePartner(const RayHit2D &hit) {
  // The hit is tested first because a ray that met nothing has no collider to follow.
  if (!hit)
    return false;
  GameObject *o = hit.collider->gameObject();
  auto *holder = o->GetComponent<spriteHolder>();
  return holder && holder->status == 1 && !o->GetComponent<Taken>();
}

// Relies on words being empty on entry, which the clean call at the end ensures; leftovers could
// name a side whose ray hit nothing this time.
void Parametres::CheckSides() {
  Vec2 origin = transform().position().xy();
  auto *own = gameObject()->GetComponent<BoxCollider2D>();
  const Vec2 dirs[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
  const char *names[4] = {"r", "d", "l", "u"};
  for (int i = 0; i < 4; ++i)
    rays_[i] = Physics2D::Raycast(origin, dirs[i], 3.0f, own);
  for (int i = 0; i < 4; ++i)
    if (freePartner(rays_[i]))
      words.push_back(names[i]);

  if (!words.empty()) {
    const std::string &w =
        words[static_cast<size_t>(Random::Range(0, static_cast<int>(words.size())))];
    // The letter becomes a Direction, whose value is the ray's index: "l" gives Left, cast to 2,
    // and rays_[2] was cast along (-1, 0).
    direction = w == "r"   ? Direction::Right
                : w == "d" ? Direction::Down
                : w == "l" ? Direction::Left
                           : Direction::Up;
    swapWith(rays_[static_cast<int>(direction)].collider->gameObject());
  } else if (direction != Direction::Null) {
    // No free side: the tile goes the way it went last, marked or not, when something is
    // there; otherwise it stays put with its collider a trigger until the reset.
    if (own)
      own->isTrigger = true;
    // Here the remembered direction is reused without the freePartner test, and only an empty ray
    // stops the swap.
    if (const RayHit2D &hit = rays_[static_cast<int>(direction)])
      swapWith(hit.collider->gameObject());
  }
  clean();
}

void Parametres::swapWith(GameObject *other) {
  if (auto *own = gameObject()->GetComponent<BoxCollider2D>())
    own->isTrigger = true;
  if (auto *theirs = other->GetComponent<BoxCollider2D>())
    theirs->isTrigger = true;
  // The two places are stored before the tweens begin, so neither target shifts while the tiles
  // slide past each other.
  from = transform().position();
  topos = other->transform.position();
  Tween::Move(gameObject(), topos, tii);
  Tween::Move(other, from, tii);
}

void Parametres::clean() { words.clear(); }

// Sends the tile to the last stored target again, without touching its partner or the colliders.
void Parametres::Switch() { Tween::Move(gameObject(), topos, 0.1f); }

} // namespace plv

/*
 * Judges taps on a number tile and moves the tile when a shuffle picks it. A right tap asks the
 * TileShuffler for one pass, turns the per-tap bar into points, flips the tile and advances the
 * shared nextNumber. A wrong tap marks the due tile, bars further taps through levelLost and
 * reaches the game-over phase 0.7 s later. A wandering step casts four rays, gathers the free
 * sides, picks one and trades places through two tweens.
 */
#include "board/NumberTile.hpp"
#include "board/MovedMark.hpp"
#include "board/PauseBudget.hpp"
#include "board/PointsPopup.hpp"
#include "board/TileFaces.hpp"
#include "board/TileShuffler.hpp"
#include "levelflow/LevelFlow.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"
#include "platform/Tween.hpp"
#include "services/AudioManager.hpp"
#include "services/Comfort.hpp"
#include "state/GameState.hpp"

namespace plv {

// Invoke finds LoseLevel by this string, so the name here and the one in the tap rule have to stay
// the same.
NumberTile::NumberTile() {
  expose("LoseLevel", &NumberTile::LoseLevel);
  expose("SwapWithANeighbour", &NumberTile::SwapWithANeighbour);
  expose("clean", &NumberTile::clean);
}

void NumberTile::Start() { findBar(); }

void NumberTile::findBar() {
  flow = FindObjectOfType<LevelFlow>();
  if (GameObject *bar = GameObject::Find("AgainsstTime"))
    perTapBar = bar->GetComponent<Slider>();
  // Null means no step has been taken yet, so a first step without a free side moves nothing.
  direction = Direction::Null;
  swapStart = swapTarget = transform().position();
}

// Tap rule -------------------------------------------------------------------------------

void NumberTile::OnMouseUpAsButton() {
  // PauseBudget turns canPlay off during a pause, tapped keeps one tile from scoring twice, and
  // levelLost bars taps in the 0.7 s before the game-over phase.
  if (!GameState::current().canPlay || Input::touchCount() > 1 || tapped ||
      GameState::current().levelLost)
    return;
  AudioManager *audio = FindObjectOfType<AudioManager>();
  if (!audio)
    Debug::Log("No Audio Manager in The Scene");
  else
    audio->PlayClick();

  if (number == GameState::current().nextNumber) {
    shuffler = FindObjectOfType<TileShuffler>();
    if (TileShuffler *m = shuffler.get())
      m->shuffle(1);
    if (!GameState::current().perTapBarRanOut) {
      if (Slider *bar = perTapBar.get()) {
        // The points are the bar's current value cut to a whole number from 1 to 100: with max 60
        // and value 37.8, 60 - (60 - 37.8) gives 37, and an empty bar still gives 1.
        float max = bar->maxValue;
        // Clamped before the conversion: a float beyond int's range has no int to become.
        int points = static_cast<int>(Clamp(max - (max - bar->value()), 1.0f, 100.0f));
        GameState::current().score += points;
        GameState::current().bestScore = GameState::current().score;
        if (auto *popup = FindObjectOfType<PointsPopup>()) {
          popup->points = std::to_string(points);
          popup->ShowPoints();
        }
        // Refilled only after the points were read from it; the other way round each tap would
        // score the full bar.
        bar->setValue(bar->maxValue);
      }
    }
    if (tapBurst)
      Instantiate(tapBurst, transform().position(), Quat::Identity());
    StartCoroutine("flip", flip());
    Tween::Rotate(gameObject(), {0, 180, 0}, 0.15f);
    GameState::current().nextNumber += 1;
    tapped = true;
  } else {
    if (audio)
      audio->PlayGameOver();
    Comfort::wrongTapBuzz();
    tapped = true;
    if (faces.size() > 1)
      if (auto *view = gameObject()->GetComponent<SpriteRenderer>())
        view->sprite = faces[1];
    GameState::current().wrongTileTapped = number;
    // A wrong tap leaves nextNumber unchanged, so this value and the tile markDueTile looks for
    // agree.
    GameState::current().dueAtWrongTap = GameState::current().nextNumber;
    markDueTile();
    Invoke("LoseLevel", 0.7f);
    GameState::current().levelLost = true;
  }
}

// In the moment before the game-over card, the player sees where the right number was.
void NumberTile::markDueTile() {
  for (GameObject *o : GameObject::FindGameObjectsWithTag("Player"))
    if (auto *tile = o->GetComponent<NumberTile>();
        tile && tile->number == GameState::current().nextNumber)
      if (GameObject *mark = tile->dueMark.get())
        mark->SetActive(true);
}

// Looks the flow up again at the moment of use and sets the phase first, so that GameOver is in
// place when SwitchState runs.
void NumberTile::LoseLevel() {
  GameState::current().phase = LevelPhase::GameOver;
  flow = FindObjectOfType<LevelFlow>();
  if (LevelFlow *m = flow.get())
    m->SwitchState();
}

Task NumberTile::flip() {
  co_await seconds(0.05f);
  if (!faces.empty())
    if (auto *view = gameObject()->GetComponent<SpriteRenderer>())
      view->sprite = faces[0];
}

// Wandering ------------------------------------------------------------------------------

static bool freePartner(const RayHit2D &hit) {
  // A neighbour qualifies only with a TileFaces whose swapStatus is 1 and without a MovedMark,
  // which leaves out tiles picked since the last reset.
  if (!hit)
    return false;
  GameObject *o = hit.collider->gameObject();
  auto *holder = o->GetComponent<TileFaces>();
  return holder && holder->swapStatus == 1 && !o->GetComponent<MovedMark>();
}

void NumberTile::SwapWithANeighbour() {
  Vec2 origin = transform().position().xy();
  auto *own = gameObject()->GetComponent<BoxCollider2D>();
  // The order right, down, left, up is shared by dirs, names, rays_ and the values of Direction;
  // changing one alone would send the tile to the wrong neighbour.
  const Vec2 dirs[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
  const char *names[4] = {"r", "d", "l", "u"};
  for (int i = 0; i < 4; ++i)
    rays_[i] = Physics2D::Raycast(origin, dirs[i], 3.0f, own);
  for (int i = 0; i < 4; ++i)
    if (freePartner(rays_[i]))
      freeSides.push_back(names[i]);

  if (!freeSides.empty()) {
    // With right and up free, freeSides is {"r", "u"}; drawing index 1 gives "u", Direction::Up,
    // and so rays_[3].
    const std::string &w =
        freeSides[static_cast<size_t>(Random::Range(0, static_cast<int>(freeSides.size())))];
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
    // The direction dates from an earlier step, but the rays were cast in this one, so the hit is
    // whatever lies that way now.
    if (const RayHit2D &hit = rays_[static_cast<int>(direction)])
      swapWith(hit.collider->gameObject());
  }
  clean();
}

void NumberTile::swapWith(GameObject *other) {
  if (auto *own = gameObject()->GetComponent<BoxCollider2D>())
    own->isTrigger = true;
  if (auto *theirs = other->GetComponent<BoxCollider2D>())
    theirs->isTrigger = true;
  // Both positions are read before either tween starts: from (0, 0) and (2, 0), this tile goes to
  // (2, 0) and the other to (0, 0).
  swapStart = transform().position();
  swapTarget = other->transform.position();
  Tween::Move(gameObject(), swapTarget, swapSeconds);
  Tween::Move(other, swapStart, swapSeconds);
}

void NumberTile::clean() { freeSides.clear(); }

} // namespace plv

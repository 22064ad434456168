#include "app/AutoPlayer.hpp"
#include "platform/Engine.hpp"
#include "scenes/Content.hpp"

namespace plv {

namespace {
// A person's pause between two actions, in seconds.
double pause() { return Random::Range(0.35f, 0.6f); }

int faceNumber(const Sprite &s) {
  const std::string prefix = "gen:tile:";
  if (s.key.rfind(prefix, 0) != 0)
    return -1;
  return std::atoi(s.key.c_str() + prefix.size());
}
} // namespace

bool AutoPlayer::shown(GameObject *o) {
  if (!o || !o->activeInHierarchy() || o->destroyPending())
    return false;
  if (auto *rt = o->GetComponent<RectTransform>()) {
    Rect r = rt->worldRect();
    return r.w > 1 && r.h > 1;
  }
  return true;
}

void AutoPlayer::touch(Vec2 p) {
  Input::press(p);
  at_ = p;
  releasePending_ = true;
}

void AutoPlayer::step() {
  if (releasePending_) {
    Input::release(at_);
    releasePending_ = false;
    return;
  }
  if (Time::unscaledTime() < readyAt_)
    return;
  if (act())
    readyAt_ = Time::unscaledTime() + pause();
}

bool AutoPlayer::pressButton(const char *name) {
  GameObject *o = GameObject::Find(name);
  if (!shown(o))
    return false;
  auto *b = o->GetComponent<Button>();
  if (!b || !b->interactable)
    return false;
  Vec2 centre = Canvas::toScreen(o->GetComponent<RectTransform>()->worldRect().center());
  // A panel in front of the button would take the touch: only press what a finger reaches.
  if (ButtonAt(centre) != b)
    return false;
  touch(centre);
  return true;
}

bool AutoPlayer::tapNextTile() {
  Camera *cam = Camera::main();
  if (!cam)
    return false;
  auto tiles = GameObject::FindGameObjectsWithTag("Player");
  if (tiles.size() != tilesSeen_) {
    tilesSeen_ = tiles.size();
    tilesSteadySince_ = Time::unscaledTime();
    return false;
  }
  if (Time::unscaledTime() - tilesSteadySince_ < 0.25)
    return false;
  GameObject *best = nullptr;
  int bestNumber = 0;
  for (GameObject *t : tiles) {
    auto *view = t->GetComponent<SpriteRenderer>();
    int n = view ? faceNumber(view->sprite) : -1;
    if (n > 0 && (!best || n < bestNumber)) {
      best = t;
      bestNumber = n;
    }
  }
  if (!best)
    return false;
  touch(cam->WorldToScreenPoint(best->transform.position()));
  return true;
}

bool AutoPlayer::answerQuiz() {
  GameObject *q = GameObject::Find("Question");
  if (!shown(q))
    return false;
  const std::string &question = q->GetComponent<Text>()->text;
  for (const LevelsMaster &l : Content::get().levels) {
    const std::string *right = nullptr;
    if (question == l.MainQuestion)
      right = &l.QuizAnswer;
    else if (question == l.Quiz_French_Version)
      right = &l.QuizRepense;
    else if (question == l.Quiz_Spain_Version)
      right = &l.QuizResponder;
    if (right)
      return pressButton(right->c_str());
  }
  return false;
}

bool AutoPlayer::act() {
  // In the order a player meets them: whatever leads on.
  static const char *leadOn[] = {"StartButton", "NextButton", "PlayButton", "RetryButton"};
  if (answerQuiz())
    return true;
  for (const char *name : leadOn)
    if (pressButton(name))
      return true;
  return tapNextTile();
}

} // namespace plv

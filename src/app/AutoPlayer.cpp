#include "app/AutoPlayer.hpp"
#include "platform/Engine.hpp"
#include "platform/InputFeed.hpp"
#include "scenes/Content.hpp"

namespace plv {

namespace {
// A person's pause between two actions, in seconds.
double pause() { return Random::Range(0.55f, 0.9f); }

// The number a tile's face shows, or -1 when it shows none. A mirrored face reads the same:
// a person still knows a mirrored 7.
int faceNumber(const Sprite &s, const char *kind) {
  const std::string prefix = std::string("gen:") + kind + ":";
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

// By the way in a window's input takes, so that a verified attempt's recording hears it.
static void feedPointer(InputEvent::Kind kind, Vec2 at) {
  InputEvent e;
  e.kind = kind;
  e.at = at;
  InputFeed::feedFromBuiltInPlayer(e);
}

void AutoPlayer::touch(Vec2 p) {
  feedPointer(InputEvent::Kind::Down, p);
  at_ = p;
  releasePending_ = true;
}

void AutoPlayer::step() {
  if (releasePending_) {
    feedPointer(InputEvent::Kind::Up, at_);
    releasePending_ = false;
    return;
  }
  if (Time::unscaledTime() < readyAt_)
    return;
  // With nothing to do, a person glances at the screen again a moment later, not every
  // frame.
  readyAt_ = Time::unscaledTime() + (act() ? pause() : 0.05);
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

bool AutoPlayer::tapNextTile(const char *tag, const char *face) {
  Camera *cam = Camera::main();
  if (!cam)
    return false;
  auto tiles = GameObject::FindGameObjectsWithTag(tag);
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
    int n = view ? faceNumber(view->sprite, face) : -1;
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
  if (!shown(q)) {
    answered_ = false;
    questionSeenAt_ = -1;
    return false;
  }
  // One answer per showing: the chosen button keeps its name while it shows the verdict.
  if (answered_)
    return false;
  // A person reads the question and both answers before choosing.
  if (questionSeenAt_ < 0)
    questionSeenAt_ = Time::unscaledTime();
  if (Time::unscaledTime() - questionSeenAt_ < 1.5)
    return false;
  const std::string &question = q->GetComponent<Text>()->text;
  for (const LevelRecord &l : Content::get().levels) {
    const std::string *right = nullptr;
    if (question == l.questionEn)
      right = &l.rightAnswerEn;
    else if (question == l.questionFr)
      right = &l.rightAnswerFr;
    else if (question == l.questionEs)
      right = &l.rightAnswerEs;
    if (right)
      return answered_ = pressButton(right->c_str());
  }
  return false;
}

bool AutoPlayer::watchAdvert() {
  // An interstitial goes as soon as its close button shows; a video is watched to its end.
  if (shown(GameObject::Find("InterstitialAd")))
    return pressButton("CloseAdButton");
  if (shown(GameObject::Find("RewardedAd")))
    return shown(GameObject::Find("RewardEarned")) && pressButton("CloseAdButton");
  return false;
}

bool AutoPlayer::advertOnScreen() {
  return shown(GameObject::Find("InterstitialAd")) || shown(GameObject::Find("RewardedAd"));
}

// A panel that has just come up is looked at before its button is pressed: the score, the
// time, the country's name.
bool AutoPlayer::lookedAt(const char *name) {
  double &since = firstSeen_[name];
  if (!shown(GameObject::Find(name))) {
    since = -1;
    return false;
  }
  if (since < 0)
    since = Time::unscaledTime();
  return Time::unscaledTime() - since >= 1.0;
}

bool AutoPlayer::act() {
  // In the order a player meets them: whatever leads on.
  // Once a tour is done, the home menu's Challenge comes before its Play.
  static const char *leadOn[] = {"StartButton", "NextButton",  "TourEndButton",  "ChallengeButton",
                                 "PlayButton",  "RetryButton", "PlayAgainButton"};
  if (watchAdvert())
    return true;
  if (advertOnScreen())
    return false;
  // Asked about personalised adverts, this player says no; asked to join the world boards,
  // yes.
  if (pressButton("GdprNo") || pressButton("JoinYes"))
    return true;
  if (GameObject::FindGameObjectsWithTag("btn").empty())
    inAttempt_ = false; // between challenge attempts the tiles are gone
  if (answerQuiz())
    return true;
  if (returningVisit())
    return true;
  for (const char *name : leadOn)
    if (lookedAt(name) && pressButton(name))
      return true;
  if (!GameObject::FindGameObjectsWithTag("Player").empty())
    return tapNextTile("Player", "tile");
  return askForHint() || tapNextTile("btn", "ctile");
}

// A player back after a tour looks at the records and the countries done, plays one of them
// again from the map, goes home, and takes the challenge from there.
bool AutoPlayer::returningVisit() {
  const std::string scene = World::get().sceneName();
  if (scene == "PlayField") {
    if (shown(GameObject::Find("ChallengeButton")))
      returning_ = true;
    if (!returning_)
      return false;
    if (!countriesSeen_) {
      if (lookedAt("CountryRecordsPanel"))
        return countriesSeen_ = pressButton("CountryRecordsCloseButton");
      if (shown(GameObject::Find("CountryRecordsPanel")))
        return false;
      if (lookedAt("RecordsPanel"))
        return pressButton("CountriesButton");
      return !shown(GameObject::Find("RecordsPanel")) && lookedAt("LeaderBoardButton") &&
             pressButton("LeaderBoardButton");
    }
    if (shown(GameObject::Find("RecordsPanel")))
      return lookedAt("RecordsPanel") && pressButton("RecordsCloseButton");
    // Played again: the challenge leads on from the home menu.
    return !replayed_ && lookedAt("PlayButton") && pressButton("PlayButton");
  }
  if (scene != "Levels" || !returning_)
    return false;
  if (!replayed_) {
    if (lookedAt("MapPanel"))
      return replayed_ = pressButton("Replay0");
    return shown(GameObject::Find("StartButton")) && lookedAt("MapButton") &&
           pressButton("MapButton");
  }
  // The replay's card, then the welcome panel: home.
  return (lookedAt("NextButton") || lookedAt("StartButton")) && pressButton("HomeButton");
}

// Now and then, once per challenge attempt at most, the player asks where the next number
// is, when the count on the hint button says there is a hint left.
bool AutoPlayer::askForHint() {
  if (GameObject::FindGameObjectsWithTag("btn").empty())
    return false;
  if (!inAttempt_) {
    inAttempt_ = true;
    hintTaken_ = false;
  }
  if (hintTaken_ || Random::Range(0, 12) != 0)
    return false;
  GameObject *count = GameObject::Find("HintCount");
  if (!shown(count) || std::atoi(count->GetComponent<Text>()->text.c_str()) <= 0)
    return false;
  hintTaken_ = pressButton("HintButton");
  return hintTaken_;
}

} // namespace plv

// AutoPlayer: a built-in player that plays like a person who never errs.
//
// It only looks at what is on screen (active objects, their names, texts, faces and
// positions) and acts through presses and releases at screen points, after a short human
// pause; it never calls the game's operations or writes its state.
#pragma once

#include "platform/Math.hpp"

#include <map>
#include <string>

namespace plv {

class GameObject;

class AutoPlayer {
public:
  // Looks at the screen and queues its next touch, if the time has come. Call once per
  // frame, before the frame runs.
  void step();

private:
  bool act();
  bool pressButton(const char *name);
  // Taps the smallest number shown among the tiles tagged `tag` whose faces are `face`.
  bool tapNextTile(const char *tag, const char *face);
  bool askForHint();
  bool returningVisit();
  bool answerQuiz();
  bool watchAdvert();
  static bool advertOnScreen();
  void touch(Vec2 screenPoint);
  static bool shown(GameObject *o);

  double readyAt_ = 0.8; // unscaled seconds: the first look comes after a moment
  bool releasePending_ = false;
  bool answered_ = false;                   // the quiz on screen has been answered
  double questionSeenAt_ = -1;              // when the quiz on screen was first seen
  std::map<std::string, double> firstSeen_; // lead-on buttons: when each came up, -1 hidden
  bool lookedAt(const char *name);
  Vec2 at_{};
  // A board still being laid out is not played until it has stood still a moment.
  size_t tilesSeen_ = 0;
  double tilesSteadySince_ = 0;
  bool inAttempt_ = false; // challenge tiles are on screen
  bool hintTaken_ = false; // a hint was spent in this challenge attempt
  // Back after a tour (the home menu offers the challenge): the records and the countries
  // are looked at, then one country is played again from the map, then the challenge.
  bool returning_ = false, countriesSeen_ = false, replayed_ = false;
};

} // namespace plv

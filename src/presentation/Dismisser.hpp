// Dismisser: hides or destroys its own object or its parent when a button or an animation
// event of the scene calls Dismiss (a closing switch, a cloud veil that has passed, a burst
// that has played).
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class Dismisser : public Behaviour {
public:
  enum class Target { Self, Parent };
  enum class Action { Hide, Destroy };

  Dismisser() { expose("Dismiss", &Dismisser::Dismiss); }
  Target target = Target::Self;
  Action action = Action::Hide;

  void Dismiss();
};

} // namespace plv

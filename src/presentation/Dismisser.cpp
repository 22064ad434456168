/*
 * Picks the object by target, then hides or destroys it by action; without a parent, a Parent
 * target does nothing.
 */
#include "presentation/Dismisser.hpp"

namespace plv {

void Dismisser::Dismiss() {
  GameObject *object = target == Target::Self ? gameObject() : gameObject()->parent();
  if (!object)
    return;
  if (action == Action::Hide)
    object->SetActive(false);
  else
    Destroy(object);
}

} // namespace plv

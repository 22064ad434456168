#include "board/IntroRoute.hpp"
#include "platform/Time.hpp"

#include <cmath>

namespace plv {

void IntroRoute::Update() {
  Slider *s = slider.get();
  auto *me = gameObject()->GetComponent<RectTransform>();
  if (!s || !me || Road.empty())
    return;
  s->setValue(s->value() + 2 * Time::deltaTime());
  // Past the last waypoint the marker stays on it.
  counter = Clamp(static_cast<int>(std::trunc(s->value())), 0, static_cast<int>(Road.size()) - 1);
  GameObject *target = Road[static_cast<size_t>(counter)].get();
  if (auto *rt = target ? target->GetComponent<RectTransform>() : nullptr)
    me->anchoredPosition = Vec2::MoveTowards(me->anchoredPosition, rt->anchoredPosition, tt);
}

} // namespace plv

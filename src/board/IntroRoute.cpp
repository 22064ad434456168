/*
 * Moves its own object towards the waypoint that the slider's value selects, at most maxStep a
 * frame.
 */
#include "board/IntroRoute.hpp"
#include "platform/Time.hpp"
#include "services/Comfort.hpp"

#include <cmath>

namespace plv {

void IntroRoute::Update() {
  Slider *s = slider.get();
  auto *me = gameObject()->GetComponent<RectTransform>();
  if (!s || !me || waypoints.empty())
    return;
  // Two units a second: at 2.7 the marker heads for waypoint 2, and with four waypoints a value of
  // 5.1 is held at 3.
  s->setValue(s->value() + 2 * Time::deltaTime());
  // Past the last waypoint the marker stays on it.
  waypoint =
      Clamp(static_cast<int>(std::trunc(s->value())), 0, static_cast<int>(waypoints.size()) - 1);
  GameObject *target = waypoints[static_cast<size_t>(waypoint)].get();
  // With reduced motion the marker jumps straight to its waypoint.
  if (auto *rt = target ? target->GetComponent<RectTransform>() : nullptr)
    me->anchoredPosition =
        Comfort::reduceMotion()
            ? rt->anchoredPosition
            : Vec2::MoveTowards(me->anchoredPosition, rt->anchoredPosition, maxStep);
}

} // namespace plv

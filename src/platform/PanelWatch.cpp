#include "platform/PanelWatch.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Ui.hpp"

#include <algorithm>

namespace plv {

namespace {
bool onScreen(GameObject *o) {
  if (!o || o->destroyPending() || !o->activeInHierarchy())
    return false;
  if (auto *rt = o->GetComponent<RectTransform>()) {
    Rect r = rt->worldRect();
    return r.w > 0 && r.h > 0;
  }
  return true;
}
} // namespace

void PanelWatch::watch(GameObject *object) {
  for (const Watched &w : watched_)
    if (w.object.get() == object)
      return;
  watched_.push_back({object, object->name, false});
}

void PanelWatch::check() {
  if (!Trace::toStdout && !Trace::record)
    return;
  for (Watched &w : watched_) {
    GameObject *o = w.object.get();
    if (o)
      w.name = o->name;
    bool now = onScreen(o);
    if (now != w.shown)
      Trace::event((now ? "show " : "hide ") + w.name);
    if (now != w.shown)
      geometryDue_ = true; // what can be pressed has changed
    w.shown = now;
  }
  watched_.erase(
      std::remove_if(watched_.begin(), watched_.end(), [](const Watched &w) { return !w.object; }),
      watched_.end());
  traceGeometry();
}

void PanelWatch::traceGeometry() {
  // Only for a player's --trace: the event lists the tests read stay about events.
  if (!geometryDue_ || !Trace::toStdout)
    return;
  std::vector<std::string> lines;
  for (const PressableControl &c : PressableControls())
    lines.push_back("at " + c.object->name + " " + std::to_string(c.x) + " " + std::to_string(c.y) +
                    " " + std::to_string(c.w) + " " + std::to_string(c.h));
  // Popping and gliding controls are traced where they come to rest.
  constexpr int kMostFramesWaited = 60;
  bool still = lines == lastGeometry_ && framesWaited_ > 0;
  lastGeometry_ = lines;
  if (!still && ++framesWaited_ < kMostFramesWaited)
    return;
  for (const std::string &l : lines)
    Trace::event(l);
  geometryDue_ = false;
  framesWaited_ = 0;
  lastGeometry_.clear();
}

} // namespace plv

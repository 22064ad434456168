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
    w.shown = now;
  }
  watched_.erase(
      std::remove_if(watched_.begin(), watched_.end(), [](const Watched &w) { return !w.object; }),
      watched_.end());
}

} // namespace plv

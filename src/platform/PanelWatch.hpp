// PanelWatch: traces "show <name>" and "hide <name>" as a watched panel or card comes on the
// screen or leaves it. Scenes choose what is watched (their cards, full-screen panels and
// announcements); on screen means active, not destroyed and not scaled away.
//
// After a scene loads and after a watched panel shows or goes, once the buttons on screen have come
// to rest (the same rectangles two frames running, or a second at most), it traces one
// "at <name> <x> <y> <w> <h>" line per button that can be pressed, in window pixels, so a
// script can check a layout or tap a control at its centre.
#pragma once

#include "platform/Ref.hpp"

#include <string>
#include <vector>

namespace plv {

class GameObject;

class PanelWatch {
public:
  void watch(GameObject *object);
  // Traces what changed since the last look; an object gone since then is hidden.
  void check();
  // A scene was built: its controls are traced once they are at rest.
  void sceneLoaded() { geometryDue_ = true; }

private:
  struct Watched {
    Ref<GameObject> object;
    std::string name;
    bool shown = false;
  };
  std::vector<Watched> watched_;
  void traceGeometry();
  bool geometryDue_ = false;
  int framesWaited_ = 0;
  std::vector<std::string> lastGeometry_;
};

} // namespace plv

// PanelWatch: traces "show <name>" and "hide <name>" as a watched panel or card comes on the
// screen or leaves it. Scenes choose what is watched (their cards, full-screen panels and
// announcements); on screen means active, not destroyed and not scaled away.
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

private:
  struct Watched {
    Ref<GameObject> object;
    std::string name;
    bool shown = false;
  };
  std::vector<Watched> watched_;
};

} // namespace plv

// GlobeHolder: holds the globe and its marker for the scene; it does nothing by itself.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class GlobeHolder : public Behaviour {
public:
  Ref<GameObject> globe;
  Ref<GameObject> marker;
};

} // namespace plv

// Component: anything attached to a game object (a behaviour, a collider, a widget, ...).
#pragma once

#include "platform/Ref.hpp"

namespace plv {

class GameObject;
class Transform;

class Component : public Object {
public:
  ~Component() override = default;
  GameObject *gameObject() const { return owner_; }
  Transform &transform() const;

private:
  friend class GameObject;
  GameObject *owner_ = nullptr;
};

} // namespace plv

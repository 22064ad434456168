// Component: anything attached to a game object (a behaviour, a collider, a widget, ...).
#pragma once

#include "platform/Ref.hpp"

namespace plv {

class Behaviour;
class GameObject;
class Transform;

class Component : public Object {
public:
  ~Component() override = default;
  GameObject *gameObject() const { return owner_; }
  Transform &transform() const;
  // This component as a behaviour, or null: the frame loop asks it of every component
  // several times a frame, far more cheaply than a dynamic_cast.
  virtual Behaviour *asBehaviour() { return nullptr; }

private:
  friend class GameObject;
  GameObject *owner_ = nullptr;
};

} // namespace plv

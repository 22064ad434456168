// Component: anything attached to a game object (a behaviour, a collider, a widget, ...).
#pragma once

#include "platform/Ref.hpp"

#include <cstdint>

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
  // Attach order among the world's components.
  uint64_t order() const { return order_; }

private:
  friend class GameObject;
  friend class World;
  GameObject *owner_ = nullptr;
  uint64_t order_ = 0; // when it was attached: the world's lists keep components in this order
};

} // namespace plv

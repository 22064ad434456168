// PressTint: tints its material and sprite red while a press that began on it lasts.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class PressTint : public Behaviour {
public:
  void OnMouseDown() override;
  void OnMouseUp() override;

private:
  void tint(Color c);
};

} // namespace plv

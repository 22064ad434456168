// sliderCode: the points pop-up, "+ " and the points of the latest scoring tap.
#pragma once

#include "platform/Engine.hpp"

#include <string>

namespace plv {

class sliderCode : public Behaviour {
public:
  sliderCode();
  Ref<GameObject> text; // the pop-up; its label sits in its children
  std::string s;        // the points, as digits

  void settextactive();
  void settextinactive();
  void Awake() override;
};

} // namespace plv

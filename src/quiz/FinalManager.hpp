// FinalManager: the end-of-tour panel's picture in the device language; a language without
// its own picture keeps the one the panel shows.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class FinalManager : public Behaviour {
public:
  Sprite English;
  Sprite Frensh;
  Sprite spain;
  Ref<Image> forground;

  void OnEnable() override;
};

} // namespace plv

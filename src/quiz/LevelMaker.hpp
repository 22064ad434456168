// LevelMaker: shows one level's flag as its object's background.
#pragma once

#include "levelflow/LevelsMaster.hpp"
#include "platform/Engine.hpp"

namespace plv {

class LevelMaker : public Behaviour {
public:
  LevelsMaster LM;
  Ref<SpriteRenderer> myBackground;

  void Start() override;

private:
  void InitComponenets();
  void LinkCompo();
};

} // namespace plv

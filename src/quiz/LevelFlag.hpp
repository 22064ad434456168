// LevelFlag: shows one level's flag as its object's background.
#pragma once

#include "levelflow/LevelRecord.hpp"
#include "platform/Engine.hpp"

namespace plv {

class LevelFlag : public Behaviour {
public:
  LevelRecord level;
  Ref<SpriteRenderer> flagView;

  void Start() override;

private:
  void findComponents();
  void showFlag();
};

} // namespace plv

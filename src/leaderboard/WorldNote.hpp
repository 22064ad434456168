// WorldNote: the win card's line about the world boards: verified and the rank, or why not.
#pragma once

#include "platform/Engine.hpp"

#include <string>

namespace plv {

class WorldNote : public Behaviour {
public:
  Ref<Text> text;
  void Update() override;

private:
  std::string shownKey_, shownRefusal_;
  int shownRank_ = -1;
};

} // namespace plv

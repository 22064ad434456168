// TipsReset: the about screen's "Show tips again": forgets that the tips were shown.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class TipsReset : public Behaviour {
public:
  TipsReset() { expose("ShowTipsAgain", &TipsReset::ShowTipsAgain); }
  void ShowTipsAgain();
};

} // namespace plv

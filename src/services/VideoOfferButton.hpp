// VideoOfferButton: keeps a button that offers a rewarded video usable only while a video is
// ready to play, so a press never goes unanswered (no network, a failed load). Greyed out
// until then.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

namespace plv {

class VideoOfferButton : public Behaviour {
public:
  void Update() override;
};

} // namespace plv

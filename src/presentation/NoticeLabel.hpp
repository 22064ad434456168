// NoticeLabel: shows the platform's notice (Notice.hpp) on a card while it lasts.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class NoticeLabel : public Behaviour {
public:
  Ref<GameObject> card; // shown while a notice lasts
  Ref<Text> text;

  void Update() override;
};

} // namespace plv

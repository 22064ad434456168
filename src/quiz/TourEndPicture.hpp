// TourEndPicture: the end-of-tour panel's picture in the device language; a language without
// its own picture keeps the one the panel shows.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class TourEndPicture : public Behaviour {
public:
  Sprite english;
  Sprite french;
  Sprite spanish;
  Ref<Image> picture;

  void OnEnable() override;
};

} // namespace plv

// TourEndPicture: the end-of-tour panel's picture, its ribbon bearing the catalogue's
// "victory.title" in the language the texts are shown in.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class TourEndPicture : public Behaviour {
public:
  Ref<Image> picture;

  // The picture for the language shown now.
  static Sprite current();

  void OnEnable() override;
};

} // namespace plv

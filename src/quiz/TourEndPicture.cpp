#include "quiz/TourEndPicture.hpp"
#include "platform/MessageCatalogue.hpp"

namespace plv {

Sprite TourEndPicture::current() {
  return Sprite::gen("final", 0, MessageCatalogue::text(tr("victory.title")));
}

// The language may have changed since the scene was built.
void TourEndPicture::OnEnable() {
  if (Image *shown = picture.get())
    shown->sprite = current();
}

} // namespace plv

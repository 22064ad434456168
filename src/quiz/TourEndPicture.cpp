#include "quiz/TourEndPicture.hpp"
#include "quiz/DeviceLanguage.hpp"

namespace plv {

void TourEndPicture::OnEnable() {
  Image *shown = picture.get();
  if (!shown)
    return;
  switch (CurrentLanguage()) {
  case DeviceLanguage::English:
    shown->sprite = english;
    break;
  case DeviceLanguage::French:
    shown->sprite = french;
    break;
  case DeviceLanguage::Spanish:
    shown->sprite = spanish;
    break;
  case DeviceLanguage::Other:
    break;
  }
}

} // namespace plv

/*
 * Polls the advert source every frame instead of following its events; a missing manager or source
 * disables the button.
 */
#include "services/VideoOfferButton.hpp"
#include "services/AdvertManager.hpp"

namespace plv {

void VideoOfferButton::Update() {
  auto *button = gameObject()->GetComponent<Button>();
  if (!button)
    return;
  AdvertManager *ads = AdvertManager::Instance();
  button->interactable = ads && ads->rewardedVideo && ads->rewardedVideo->IsLoaded();
}

} // namespace plv

// AdsOverlay: what the simulated network shows, built from ordinary widgets on canvases of
// their own that survive scene loads and take every press from the game behind them.
//
//   "AdBanner"        a strip along the bottom of the screen (sorting order 900); pressing it
//                     follows the advert out of the game
//   "InterstitialAd"  a full-screen advert (1000); its "CloseAdButton" appears after
//                     closableAfter seconds, a countdown stands in its place until then
//   "RewardedAd"      a full-screen video (1001) with a countdown; watched to the end it pays
//                     ("RewardEarned" appears), closed early with "CloseAdButton" it does not
//
// They run on unscaled time: the game is usually frozen behind a video.
#pragma once

#include "standins/Ads.hpp"
#include "platform/Behaviour.hpp"

#include <memory>

namespace plv {

class GameObject;
class Image;
class Text;

class AdOverlay : public Behaviour {
public:
  AdOverlay();
  // Builds the overlay for a unit and shows it; returns its root object.
  static GameObject *open(const std::shared_ptr<AdUnit> &unit);

  void Close(); // the close button
  void Open();  // the advert itself was pressed
  float shownFor() const { return shownFor_; }

  static constexpr int kBannerOrder = 900;
  static constexpr int kFullScreenOrder = 1000;

private:
  void Update() override;
  void refresh();

  std::weak_ptr<AdUnit> unit_;
  AdUnit::Kind kind_ = AdUnit::Kind::Banner;
  float shownFor_ = 0;
  bool watched_ = false;
  Ref<GameObject> close_, closeTimer_, countdown_, earned_;
  Ref<Text> closeTimerText_, countdownText_;
  Ref<Image> progress_;
};

} // namespace plv

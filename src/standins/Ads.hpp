// Ads: the advertising SDK as the game sees it. Initialisation, ad requests with keywords
// and extras, a banner, an interstitial and the one rewarded-video source, with their events.
//
// The adverts come from AdsNetwork, a simulated network: loads take time and can fail, and
// what is shown is drawn with ordinary widgets over the game (AdsOverlay).
//
// No event is raised inside the call that caused it. The network queues every event and the
// frame loop delivers the queue on the main thread, right after the pointer events and
// before Update. Each delivered event writes "ad <kind> <event>" to the trace; a load writes
// "ad <kind> request ... npa=<value>" when it is asked for.
#pragma once

#include "platform/Behaviour.hpp"
#include "platform/Ref.hpp"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plv {

// Targeting sent with a load: keywords and key/value extras.
class AdRequest {
public:
  class Builder;

  // Keywords form a set: adding one already there changes nothing.
  void AddKeyword(const std::string &keyword);
  const std::vector<std::string> &keywords() const { return keywords_; }
  // The extra's value, or null when the request has none under that key.
  const std::string *extra(const std::string &key) const;
  const std::vector<std::pair<std::string, std::string>> &extras() const { return extras_; }

private:
  friend class Builder;
  void setExtra(const std::string &key, const std::string &value);
  std::vector<std::string> keywords_;
  std::vector<std::pair<std::string, std::string>> extras_;
};

class AdRequest::Builder {
public:
  Builder &AddKeyword(const std::string &keyword);
  // A second value under the same key replaces the first.
  Builder &AddExtra(const std::string &key, const std::string &value);
  AdRequest Build() const { return request_; }

private:
  AdRequest request_;
};

// What a finished rewarded video pays, as the network reports it.
struct Reward {
  std::string Type;
  double Amount = 0;
};

// An advert event: a list of handlers. A handler that belongs to a behaviour is skipped once
// that behaviour is gone.
template <class... Args> class AdEvent {
public:
  void subscribe(Behaviour *owner, std::function<void(Args...)> fn) {
    handlers_.push_back({owner, owner != nullptr, std::move(fn)});
  }
  template <class T> void subscribe(T *owner, void (T::*fn)(Args...)) {
    subscribe(owner, [owner, fn](Args... args) { (owner->*fn)(args...); });
  }
  void raise(Args... args) const {
    auto handlers = handlers_; // a handler may subscribe others
    for (auto &h : handlers) {
      if (h.owned) {
        Behaviour *b = h.owner.get();
        if (!b || b->destroyPending())
          continue;
      }
      h.fn(args...);
    }
  }
  size_t size() const { return handlers_.size(); }

private:
  struct Handler {
    Ref<Behaviour> owner;
    bool owned;
    std::function<void(Args...)> fn;
  };
  std::vector<Handler> handlers_;
};

// Initialisation of the SDK.
class AdSdk {
public:
  // Asks that the game be paused while an advert covers it in the background (iOS only; the
  // desktop and the browser keep the flag and nothing more).
  static void SetiOSAppPauseOnBackground(bool pause);
  static void Initialize(const std::string &appId);
  static bool initialized();
  static const std::string &appId();
  static bool pausesOnBackground();
};

enum class AdPosition { Top, Bottom };

// A banner size. Full-width adaptive: as wide as the screen, with the height the SDK picks
// from the screen's size.
struct AdSize {
  bool fullWidth = true;
  float width = 0, height = 0; // canvas units; 0 when the SDK picks
  static AdSize FullWidthAdaptive() { return {}; }
};

// What the three formats share: a unit id, a load state and the five common events. Units
// are made with std::make_shared: the network follows them through weak references.
class AdUnit : public std::enable_shared_from_this<AdUnit> {
public:
  enum class Kind { Banner, Interstitial, Rewarded };
  explicit AdUnit(Kind kind) : kind_(kind) {}
  virtual ~AdUnit() = default;
  AdUnit(const AdUnit &) = delete;
  AdUnit &operator=(const AdUnit &) = delete;

  AdEvent<> OnAdLoaded;
  AdEvent<const std::string &> OnAdFailedToLoad; // the failure message
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;

  Kind kind() const { return kind_; }
  const char *kindName() const; // "banner", "interstitial" or "rewarded"
  const std::string &unitId() const { return unitId_; }
  bool IsLoaded() const { return loaded_; }
  bool isLoading() const { return loading_; }
  bool isShowing() const { return showing_; }
  bool isDestroyed() const { return destroyed_; }

protected:
  friend class AdsNetwork;
  Kind kind_;
  std::string unitId_;
  bool loaded_ = false;
  bool loading_ = false;
  bool showing_ = false;
  bool destroyed_ = false;
  int creative_ = 0; // which advert of the network's stock was filled
};

class BannerAd : public AdUnit {
public:
  BannerAd(const std::string &unitId, AdSize size, AdPosition position);
  // Once loaded the banner shows itself at its position and stays, across scene loads, until
  // it is destroyed.
  void LoadAd(const AdRequest &request);
  void Destroy();
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

private:
  AdSize size_;
  AdPosition position_;
};

class InterstitialAd : public AdUnit {
public:
  explicit InterstitialAd(const std::string &unitId);
  void LoadAd(const AdRequest &request);
  // Covers the screen; the player may close it after a moment. One load, one show.
  void Show();
  void Destroy();
};

// The SDK's single rewarded-video source.
class RewardedVideo : public AdUnit {
public:
  RewardedVideo() : AdUnit(Kind::Rewarded) {}
  static std::shared_ptr<RewardedVideo> Instance();

  AdEvent<> OnAdStarted;
  AdEvent<const Reward &> OnAdRewarded;

  // A load asked for while one is under way joins it.
  void LoadAd(const AdRequest &request, const std::string &unitId);
  // Covers the screen with the video; watched to the end it pays its reward, closed early
  // it pays nothing.
  void Show();
};

} // namespace plv

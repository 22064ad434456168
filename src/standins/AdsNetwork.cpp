/*
 * Simulates advert loads and carries advert events to the frame loop. load() puts a unit on a
 * timed list, pump() counts it down and finish() settles on a fill or a failure. The overlays
 * report back through closed(), left() and watched(); these, like show() and finish(), only post
 * events, which pump() raises later. The shared State is replaced whole by reset(), and only its
 * queue is locked, so the rest must be used from one thread.
 */
#include "standins/AdsNetwork.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "standins/AdsOverlay.hpp"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace plv {

namespace {

// The network's stock of adverts: products of nobody in particular.
const AdsNetwork::Creative kStock[] = {
    {"Orbit Garden", "ad.line.orbit_garden", 0x2a9d8f},
    {"Tidy Tiles", "ad.line.tidy_tiles", 0x8338ec},
    {"Pocket Chef", "ad.line.pocket_chef", 0xe76f51},
    {"Sky Rally", "ad.line.sky_rally", 0x3a86ff},
};
constexpr int kStockSize = static_cast<int>(sizeof kStock / sizeof kStock[0]);

const char *const kFailures[] = {"No fill", "Network error", "Request timed out"};

// Holds the unit weakly: if the advert is freed while its event waits, pump() drops the event.
struct Queued {
  std::weak_ptr<AdUnit> unit;
  std::string event;
  std::string detail;
  std::function<void(AdUnit &)> fire;
};

struct Load {
  std::weak_ptr<AdUnit> unit;
  double remaining;
};

struct State {
  AdsNetworkConfig config;
  uint64_t rng = 1;
  bool initialized = false;
  std::string appId;
  bool pauseOnBackground = false;
  // The one strong reference to a unit kept in State; banners and interstitials live only as long
  // as their users hold them.
  std::shared_ptr<RewardedVideo> rewarded;
  std::vector<Load> loads;
  std::mutex mutex; // guards `queue`: events may come from another thread
  std::vector<Queued> queue;
};

// Hands out the pointer itself, so that reset() can swap the whole State.
std::unique_ptr<State> &state() {
  static std::unique_ptr<State> s = std::make_unique<State>();
  return s;
}

State &S() { return *state(); }

// splitmix64: small, and the same draws on every toolchain.
uint64_t nextDraw() {
  uint64_t z = (S().rng += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// Scales the top 53 bits by 2^-53, giving at least 0 and always less than 1. So a failure rate of
// 0 never fails a load and a rate of 1 always does.
double draw01() { return static_cast<double>(nextDraw() >> 11) * (1.0 / 9007199254740992.0); }

std::string amountText(double amount) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", amount);
  return buf;
}

// Keywords a and b with npa=1 on a banner give "ad banner request keywords=a,b npa=1"; without the
// extra the line ends at "npa=".
std::string requestLine(const AdUnit &unit, const AdRequest &request) {
  std::string line = std::string("ad ") + unit.kindName() + " request keywords=";
  for (size_t i = 0; i < request.keywords().size(); ++i)
    line += (i ? "," : "") + request.keywords()[i];
  const std::string *npa = request.extra("npa");
  line += " npa=" + (npa ? *npa : std::string());
  return line;
}

// Null for a unit that no shared_ptr holds, where shared_from_this() would throw; post() ignores a
// null unit.
std::shared_ptr<AdUnit> owned(AdUnit &unit) { return unit.weak_from_this().lock(); }

} // namespace

AdsNetworkConfig &AdsNetwork::config() { return S().config; }

void AdsNetwork::reset() {
  state() = std::make_unique<State>();
  S().rng = S().config.seed;
}

void AdsNetwork::seed(uint64_t s) {
  S().config.seed = s;
  S().rng = s;
}

void AdsNetwork::post(const std::shared_ptr<AdUnit> &unit, std::string event, std::string detail,
                      std::function<void(AdUnit &)> fire) {
  if (!unit)
    return;
  std::lock_guard<std::mutex> lock(S().mutex);
  S().queue.push_back({unit, std::move(event), std::move(detail), std::move(fire)});
}

void AdsNetwork::pump() {
  State &s = S();
  double dt = Time::unscaledDeltaTime();
  // Loads first, so that a load finished in this frame is heard in this frame.
  auto loads = std::move(s.loads);
  // A moved-from vector has no promised contents, so empty it before unfinished loads are put
  // back.
  s.loads.clear();
  for (Load &l : loads) {
    std::shared_ptr<AdUnit> unit = l.unit.lock();
    if (!unit || unit->isDestroyed())
      continue;
    l.remaining -= dt;
    // The tolerance absorbs rounding: many small steps taken from 1.5 may leave a tiny remainder,
    // which would cost one more frame.
    if (l.remaining > 1e-6)
      s.loads.push_back(l);
    else
      finish(*unit);
  }
  std::vector<Queued> due;
  {
    // Swap under the lock and fire outside it: a handler may call post(), which takes the same
    // non-recursive mutex.
    std::lock_guard<std::mutex> lock(s.mutex);
    due.swap(s.queue);
  }
  // Events posted by the handlers themselves wait for the next frame.
  for (Queued &q : due) {
    // Keeps the unit alive while its handlers run. Checking per event also means that a handler
    // which destroys the unit silences its later events in this batch.
    std::shared_ptr<AdUnit> unit = q.unit.lock();
    if (!unit || unit->isDestroyed())
      continue;
    std::string line = std::string("ad ") + unit->kindName() + " " + q.event;
    if (!q.detail.empty())
      line += " " + q.detail;
    Trace::event(line);
    q.fire(*unit);
  }
}

// Ends a load: filled, or failed with the network's message.
void AdsNetwork::finish(AdUnit &unit) {
  // A setup error takes no random draw. Otherwise one draw decides on failure and a second picks
  // the message or the advert.
  unit.loading_ = false;
  std::string why;
  if (!S().initialized)
    why = "The advertising SDK is not initialised";
  else if (S().appId.empty())
    why = "Missing application id";
  else if (unit.unitId().empty())
    why = "Invalid ad unit id";
  else if (draw01() < std::clamp(S().config.failureRate, 0.0f, 1.0f))
    why = kFailures[nextDraw() % (sizeof kFailures / sizeof kFailures[0])];
  std::shared_ptr<AdUnit> self = owned(unit);
  if (!why.empty()) {
    post(self, "failed", why, [why](AdUnit &u) { u.OnAdFailedToLoad.raise(why); });
    return;
  }
  unit.loaded_ = true;
  // Chosen before the banner's overlay opens below, because the overlay reads it.
  unit.creative_ = static_cast<int>(nextDraw() % kStockSize);
  post(self, "loaded", "", [](AdUnit &u) { u.OnAdLoaded.raise(); });
  // A banner shows itself as soon as it has something to show.
  if (unit.kind() == AdUnit::Kind::Banner)
    AdOverlay::open(self);
}

void AdsNetwork::load(AdUnit &unit, const std::string &unitId, const AdRequest &request) {
  if (unit.isDestroyed())
    return;
  Trace::event(requestLine(unit, request));
  // A joining load still replaces the id, and finish() checks the latest one.
  unit.unitId_ = unitId;
  if (unit.loading_)
    return; // joins the load under way
  // Reloading gives up an advert that was ready, even if the new load then fails.
  unit.loaded_ = false;
  unit.loading_ = true;
  S().loads.push_back({unit.weak_from_this(), std::max(0.0f, S().config.loadSeconds)});
}

void AdsNetwork::show(AdUnit &unit) {
  if (unit.isDestroyed() || !unit.loaded_ || unit.showing_ || unit.kind() == AdUnit::Kind::Banner)
    return;
  std::shared_ptr<AdUnit> self = owned(unit);
  if (!self)
    return;
  unit.loaded_ = false; // one load, one show
  // Set before the overlay opens: its first refresh removes a full-screen advert whose unit is not
  // showing.
  unit.showing_ = true;
  AdOverlay::open(self);
  post(self, "opened", "", [](AdUnit &u) { u.OnAdOpening.raise(); });
  if (unit.kind() == AdUnit::Kind::Rewarded)
    post(self, "started", "", [](AdUnit &u) {
      if (auto *video = dynamic_cast<RewardedVideo *>(&u))
        video->OnAdStarted.raise();
    });
}

void AdsNetwork::destroy(AdUnit &unit) {
  // Nothing is erased here. pump() skips the unit's loads and queued events, and its overlay goes
  // at the next refresh.
  unit.destroyed_ = true;
  unit.loaded_ = unit.loading_ = unit.showing_ = false;
}

void AdsNetwork::closed(AdUnit &unit) {
  // One show gives at most one closed event.
  if (!unit.showing_)
    return;
  unit.showing_ = false;
  post(owned(unit), "closed", "", [](AdUnit &u) { u.OnAdClosed.raise(); });
}

void AdsNetwork::left(AdUnit &unit) {
  std::shared_ptr<AdUnit> self = owned(unit);
  // A banner's landing page opens over the game, takes the player out, and is closed when
  // they come back.
  if (unit.kind() == AdUnit::Kind::Banner)
    post(self, "opened", "", [](AdUnit &u) { u.OnAdOpening.raise(); });
  // showing_ is left alone, so a full-screen advert stays up until it is closed.
  post(self, "left", "", [](AdUnit &u) { u.OnAdLeavingApplication.raise(); });
  if (unit.kind() == AdUnit::Kind::Banner)
    post(self, "closed", "", [](AdUnit &u) { u.OnAdClosed.raise(); });
}

void AdsNetwork::watched(AdUnit &unit) {
  // Copied now, so a later config change cannot alter a reward already earned. The defaults trace
  // as "ad rewarded rewarded reward 1".
  Reward reward{S().config.rewardType, S().config.rewardAmount};
  post(owned(unit), "rewarded", reward.Type + " " + amountText(reward.Amount), [reward](AdUnit &u) {
    if (auto *video = dynamic_cast<RewardedVideo *>(&u))
      video->OnAdRewarded.raise(reward);
  });
}

void AdsNetwork::initialize(const std::string &appId) {
  // An empty id still counts as initialised; each load then fails in finish().
  S().initialized = true;
  S().appId = appId;
}

bool AdsNetwork::initialized() { return S().initialized; }
const std::string &AdsNetwork::appId() { return S().appId; }
void AdsNetwork::setPauseOnBackground(bool pause) { S().pauseOnBackground = pause; }
bool AdsNetwork::pausesOnBackground() { return S().pauseOnBackground; }

std::shared_ptr<RewardedVideo> AdsNetwork::rewardedVideo() {
  if (!S().rewarded)
    S().rewarded = std::make_shared<RewardedVideo>();
  return S().rewarded;
}

std::vector<AdsNetwork::Creative> AdsNetwork::stock() {
  return {std::begin(kStock), std::end(kStock)};
}

const AdsNetwork::Creative &AdsNetwork::creative(const AdUnit &unit) {
  // A unit not yet filled has index 0 and gets the first entry.
  return kStock[std::clamp(unit.creative_, 0, kStockSize - 1)];
}

int AdsNetwork::pendingLoads() { return static_cast<int>(S().loads.size()); }

int AdsNetwork::queuedEvents() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return static_cast<int>(S().queue.size());
}

} // namespace plv

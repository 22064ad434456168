/*
 * Builds an advert's widgets and runs them until its unit is done. open() picks a builder by the
 * unit's kind, stores the widgets that change later and refreshes once. After that Update() adds
 * up the time shown, and refresh() works out the countdowns, the close button and the reward from
 * it. The unit is held weakly and checked at each refresh, so destroying it or ending its show
 * removes the overlay. Presses reach Close() and Open() by name, and both report to AdsNetwork.
 */
#include "standins/AdsOverlay.hpp"
#include "platform/GameObject.hpp"
#include "platform/LocalizedText.hpp"
#include "platform/MessageCatalogue.hpp"
#include "platform/Notice.hpp"
#include "platform/Time.hpp"
#include "platform/Ui.hpp"
#include "platform/World.hpp"
#include "standins/AdsNetwork.hpp"

#include <algorithm>
#include <cmath>

namespace plv {

namespace {

const Color kInk = Color::Hex(0x1b263b);
const Color kBadge = Color::Hex(0xffd166);

// Widget helpers: a rectangle anchored at one point of its parent (or stretched over it).
GameObject *rect(GameObject *parent, const char *name, Vec2 anchor, Vec2 at, Vec2 size) {
  GameObject *o = World::get().create(name, parent);
  auto *r = o->AddComponent<RectTransform>();
  // One value for anchors and pivot makes `at` an offset from the matching point of the parent:
  // {1, 1} with {-28, -28} lies 28 units in from the top right corner.
  r->anchorMin = r->anchorMax = r->pivot = anchor;
  r->anchoredPosition = at;
  r->sizeDelta = size;
  return o;
}

GameObject *stretched(GameObject *parent, const char *name) {
  GameObject *o = World::get().create(name, parent);
  auto *r = o->AddComponent<RectTransform>();
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  // With the anchors at opposite corners the size is relative to the parent's, so zero means
  // exactly as large.
  r->sizeDelta = {0, 0};
  return o;
}

Image *fill(GameObject *o, Color c, float radius, bool takesPresses = false) {
  auto *i = o->AddComponent<Image>();
  i->color = c;
  i->cornerRadius = radius;
  // Off by default, so that decoration does not catch presses meant for the button or backdrop it
  // lies on.
  i->raycastTarget = takesPresses;
  return i;
}

Text *label(GameObject *parent, const char *name, const std::string &text, float fontSize, Color c,
            bool bold = false, Text::Align align = Text::Align::Center) {
  // The text sits on a stretched child, so the parent's rectangle alone decides its place and
  // size.
  GameObject *o = stretched(parent, name);
  auto *t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = c;
  t->bold = bold;
  t->alignment = align;
  return t;
}

// A label from the catalogue, kept in the shown language.
Text *label(GameObject *parent, const char *name, const Message &text, float fontSize, Color c,
            bool bold = false, Text::Align align = Text::Align::Center) {
  Text *t = label(parent, name, MessageCatalogue::text(text), fontSize, c, bold, align);
  t->gameObject()->AddComponent<LocalizedText>()->message = text;
  return t;
}

// `target` names the object to call and `operation` a method it exposes. Here they must match the
// root name chosen in open() and the names exposed by AdOverlay's constructor; the compiler checks
// neither.
GameObject *button(GameObject *parent, const char *name, Vec2 anchor, Vec2 at, Vec2 size, Color c,
                   const char *target, const char *operation) {
  GameObject *o = rect(parent, name, anchor, at, size);
  // Half the shorter side rounds the ends fully: 84 by 84 gives radius 42, a circle, and 460 by
  // 110 gives 55.
  fill(o, c, std::min(size.x, size.y) / 2, true);
  o->AddComponent<Button>()->onClick.push_back({target, operation});
  return o;
}

void badge(GameObject *parent, Vec2 anchor, Vec2 at) {
  GameObject *b = rect(parent, "AdBadge", anchor, at, {118, 34}); // room for "Anuncio"
  fill(b, kBadge, 8);
  label(b, "Label", tr("ad.badge"), 22, kInk, true);
}

// The product's initial on a round tile.
void icon(GameObject *parent, Vec2 at, float size, Color c) {
  GameObject *i = rect(parent, "AdIcon", {0.5f, 0.5f}, at, {size, size});
  fill(i, c, size / 2);
}

// Copies one byte, which is a whole letter only while names begin with an ASCII character, as
// those in the stock do.
std::string initial(const char *name) { return std::string(name, 1); }

Canvas *canvas(GameObject &root, int order) {
  auto *c = root.AddComponent<Canvas>();
  c->sortingOrder = order;
  c->blocksWorld = true;
  root.AddComponent<RectTransform>();
  return c;
}

// A height given with the size wins. Otherwise a canvas 1600 high gives 128, one of 1000 gives 80
// and is raised to 100, and one of 2400 gives 192 and is cut to 180.
float bannerHeight(const BannerAd &banner) {
  if (banner.size().height > 0)
    return banner.size().height;
  // Adaptive: about a twelfth of a phone's height, within what phones show.
  return std::clamp(std::round(Canvas::height() * 0.08f), 100.0f, 180.0f);
}

void buildBanner(GameObject &root, const BannerAd &banner, const AdsNetwork::Creative &ad) {
  canvas(root, AdOverlay::kBannerOrder);
  float h = bannerHeight(banner);
  bool top = banner.position() == AdPosition::Top;
  Vec2 edge{0.5f, top ? 1.0f : 0.0f};
  GameObject *strip = rect(&root, "AdBannerStrip", edge, {0, 0}, {0, h});
  // rect() put both anchors at the middle of the edge. Moving them to its two ends makes the strip
  // as wide as the screen, since its own width is 0.
  auto *r = strip->GetComponent<RectTransform>();
  r->anchorMin = {0, edge.y};
  r->anchorMax = {1, edge.y};
  fill(strip, Color::White(), 0, true);
  strip->AddComponent<Button>()->onClick.push_back({"AdBanner", "Open"});
  // The line lies on the side that faces the game: below a top banner, above a bottom one.
  GameObject *line = rect(strip, "AdBannerEdge", {0.5f, top ? 0.0f : 1.0f}, {0, 0}, {720, 3});
  fill(line, Color::Hex(0xd9dde3), 0);

  Color tint = Color::Hex(ad.color);
  // Leaves 14 units above and below the logo. A height of 128 gives a side of 100; the logo then
  // ends at 120 and the texts start at 140.
  float side = h - 28;
  GameObject *logo = rect(strip, "AdIcon", {0, 0.5f}, {20, 0}, {side, side});
  fill(logo, tint, 16);
  label(logo, "Label", initial(ad.name), side * 0.6f, Color::White(), true);
  GameObject *title = rect(strip, "AdTitle", {0, 0.5f}, {side + 40, h * 0.16f}, {360, h * 0.36f});
  label(title, "Label", ad.name, h * 0.28f, kInk, true, Text::Align::Left);
  GameObject *pitch = rect(strip, "AdLine", {0, 0.5f}, {side + 40, -h * 0.2f}, {380, h * 0.3f});
  label(pitch, "Label", tr(ad.line), h * 0.19f, Color::Hex(0x5c677d), false, Text::Align::Left);
  GameObject *action = rect(strip, "AdAction", {1, 0.5f}, {-20, 0}, {150, h * 0.56f});
  fill(action, tint, h * 0.28f);
  label(action, "Label", tr("ad.open"), h * 0.26f, Color::White(), true);
  badge(strip, {0, 1}, {0, 0});
}

void buildInterstitial(GameObject &root, const AdsNetwork::Creative &ad) {
  canvas(root, AdOverlay::kFullScreenOrder);
  Color tint = Color::Hex(ad.color);
  // Takes presses itself, so a tap beside the card stops here.
  fill(stretched(&root, "AdBackdrop"), Color::Hex(0x0d1321, 0.96f), 0, true);
  GameObject *card = rect(&root, "AdCard", {0.5f, 0.5f}, {0, -10}, {620, 920});
  fill(card, Color::White(), 40, true);
  GameObject *hero = rect(card, "AdHero", {0.5f, 1}, {0, -24}, {572, 540});
  fill(hero, tint, 30);
  icon(hero, {0, 70}, 220, Color::Hex(0xffffff, 0.25f));
  // Same place and size as the icon tile, which centres the initial on it; change both together.
  GameObject *letter = rect(hero, "AdInitial", {0.5f, 0.5f}, {0, 70}, {220, 220});
  label(letter, "Label", initial(ad.name), 130, Color::White(), true);
  GameObject *title = rect(hero, "AdTitle", {0.5f, 0.5f}, {0, -140}, {540, 90});
  label(title, "Label", ad.name, 60, Color::White(), true);
  badge(hero, {0, 1}, {20, -20});
  GameObject *pitch = rect(card, "AdLine", {0.5f, 0.5f}, {0, -150}, {560, 110});
  label(pitch, "Label", tr(ad.line), 34, kInk);
  // Only this button follows the advert; the rest of the card just absorbs presses.
  GameObject *install =
      button(card, "AdInstall", {0.5f, 0}, {0, 48}, {460, 110}, tint, "InterstitialAd", "Open");
  label(install, "Label", tr("ad.install"), 44, Color::White(), true);
}

void buildRewarded(GameObject &root, const AdsNetwork::Creative &ad) {
  // One above the interstitial's order, so the two never share a layer.
  canvas(root, AdOverlay::kFullScreenOrder + 1);
  Color tint = Color::Hex(ad.color);
  fill(stretched(&root, "AdBackdrop"), Color::Black(), 0, true);
  GameObject *video = rect(&root, "AdVideo", {0.5f, 0.5f}, {0, 40}, {720, 800});
  fill(video, tint, 0);
  icon(video, {0, 110}, 240, Color::Hex(0xffffff, 0.25f));
  GameObject *letter = rect(video, "AdInitial", {0.5f, 0.5f}, {0, 110}, {240, 240});
  label(letter, "Label", initial(ad.name), 140, Color::White(), true);
  GameObject *title = rect(video, "AdTitle", {0.5f, 0.5f}, {0, -100}, {660, 90});
  label(title, "Label", ad.name, 64, Color::White(), true);
  GameObject *pitch = rect(video, "AdLine", {0.5f, 0.5f}, {0, -190}, {640, 80});
  label(pitch, "Label", tr(ad.line), 32, Color::White());
  // open() looks this track up by name, under "AdVideo", to add the progress bar; rename either
  // and the lookup must follow.
  GameObject *track = rect(video, "AdTrack", {0.5f, 0}, {0, 0}, {720, 12});
  fill(track, Color::Hex(0xffffff, 0.3f), 0);
  badge(video, {0, 1}, {24, -24});
}

} // namespace

AdOverlay::AdOverlay() {
  expose("Close", &AdOverlay::Close);
  expose("Open", &AdOverlay::Open);
}

// The unit must already have its creative and, for a full-screen advert, be marked as showing, or
// the first refresh takes the overlay away again. A null unit gives null.
GameObject *AdOverlay::open(const std::shared_ptr<AdUnit> &unit) {
  if (!unit)
    return nullptr;
  const AdsNetwork::Creative &ad = AdsNetwork::creative(*unit);
  const char *name = unit->kind() == AdUnit::Kind::Banner         ? "AdBanner"
                     : unit->kind() == AdUnit::Kind::Interstitial ? "InterstitialAd"
                                                                  : "RewardedAd";
  AdOverlay *overlay = nullptr;
  // The builder captures locals by reference and sets `overlay`, so it has to run inside
  // Instantiate() below, not later.
  Prefab prefab{name, [&](GameObject &root) {
                  switch (unit->kind()) {
                  case AdUnit::Kind::Banner:
                    // Of the three formats only BannerAd passes Kind::Banner to its base, which is
                    // what makes this cast valid.
                    buildBanner(root, static_cast<const BannerAd &>(*unit), ad);
                    break;
                  case AdUnit::Kind::Interstitial:
                    buildInterstitial(root, ad);
                    break;
                  case AdUnit::Kind::Rewarded:
                    buildRewarded(root, ad);
                    break;
                  }
                  overlay = root.AddComponent<AdOverlay>();
                  overlay->unit_ = unit;
                  overlay->kind_ = unit->kind();
                  if (unit->kind() == AdUnit::Kind::Banner)
                    return;
                  // The corner: a close button, and for the interstitial a countdown first.
                  overlay->close_ = button(&root, "CloseAdButton", {1, 1}, {-28, -28}, {84, 84},
                                           Color::Hex(0xffffff, 0.92f), name, "Close");
                  label(overlay->close_.get(), "Label", "X", 40, kInk, true);
                  overlay->close_->GetComponent<Button>()->onBack = true; // as a phone's back
                  if (unit->kind() == AdUnit::Kind::Interstitial) {
                    // The timer takes the button's corner until refresh() swaps the two.
                    overlay->close_->SetActive(false);
                    GameObject *timer = rect(&root, "AdCloseTimer", {1, 1}, {-28, -28}, {84, 84});
                    fill(timer, Color::Hex(0x000000, 0.35f), 42)->outline = Color::White();
                    overlay->closeTimer_ = timer;
                    overlay->closeTimerText_ = label(timer, "Label", "", 36, Color::White(), true);
                    return;
                  }
                  GameObject *count = rect(&root, "AdCountdown", {0, 1}, {28, -40}, {480, 60});
                  overlay->countdown_ = count;
                  overlay->countdownText_ =
                      label(count, "Label", "", 32, Color::White(), true, Text::Align::Left);
                  GameObject *bar = root.child("AdVideo")->child("AdTrack");
                  GameObject *progress = stretched(bar, "AdProgress");
                  auto *img = fill(progress, Color::White(), 0);
                  img->fill = Image::Fill::Horizontal;
                  img->setFillAmount(0);
                  overlay->progress_ = img;
                  GameObject *earned = rect(&root, "RewardEarned", {0.5f, 0}, {0, 150}, {660, 130});
                  fill(earned, Color::Hex(0xffffff, 0.12f), 30);
                  label(earned, "Label", tr("ad.earned"), 34, Color::White(), true);
                  // Hidden until refresh() finds that the video has run to its end.
                  earned->SetActive(false);
                  overlay->earned_ = earned;
                }};
  GameObject *root = Instantiate(prefab);
  // If a scene load removed a full-screen advert, its unit would stay marked as showing and show()
  // would refuse it from then on.
  DontDestroyOnLoad(root);
  if (overlay)
    overlay->refresh(); // countdowns show their full time from the first frame
  return root;
}

void AdOverlay::Update() {
  // Unscaled time, so countdowns run on while game time is stopped.
  shownFor_ += Time::unscaledDeltaTime();
  refresh();
}

void AdOverlay::refresh() {
  std::shared_ptr<AdUnit> unit = unit_.lock();
  // show() turns banners away, so a banner is never marked as showing and must not be judged by
  // that flag.
  bool gone = !unit || unit->isDestroyed() || (kind_ != AdUnit::Kind::Banner && !unit->isShowing());
  if (gone) {
    Destroy(gameObject());
    return;
  }
  const AdsNetworkConfig &config = AdsNetwork::config();
  if (kind_ == AdUnit::Kind::Interstitial) {
    bool closable = shownFor_ >= config.closableAfter;
    // SetActive is called only on a change, though this runs every frame.
    if (GameObject *c = close_.get(); c && c->activeSelf() != closable)
      c->SetActive(closable);
    if (GameObject *t = closeTimer_.get(); t && t->activeSelf() == closable)
      t->SetActive(!closable);
    // Rounded up, so with 2 seconds to wait and 0.5 gone the timer shows 2. Once it would reach 0
    // the timer is already hidden.
    if (Text *t = closeTimerText_.get())
      t->text = std::to_string(static_cast<int>(std::ceil(config.closableAfter - shownFor_)));
  } else if (kind_ == AdUnit::Kind::Rewarded) {
    // A length of zero or less fills the bar and counts as watched at the first refresh.
    float length = std::max(config.videoSeconds, 0.0f);
    if (Image *p = progress_.get())
      p->setFillAmount(length > 0 ? shownFor_ / length : 1);
    // Of 15 seconds with 3.2 gone, 11.8 remain and the text says 12; it stops at 0.
    if (Text *t = countdownText_.get())
      t->text = MessageCatalogue::text(
          tr("ad.reward_in",
             {Arg("n", static_cast<int>(std::ceil(std::max(0.0f, length - shownFor_))))}));
    if (!watched_ && shownFor_ >= length) {
      // The overlay stays up after the end until it is closed, so this flag keeps later frames
      // from paying again.
      watched_ = true;
      // Posted when the video ends, not when it is closed, so the reward is queued ahead of the
      // closed event.
      AdsNetwork::watched(*unit);
      if (GameObject *c = countdown_.get())
        c->SetActive(false);
      if (GameObject *e = earned_.get())
        e->SetActive(true);
    }
  }
}

void AdOverlay::Close() {
  if (std::shared_ptr<AdUnit> unit = unit_.lock()) {
    if (kind_ == AdUnit::Kind::Interstitial && shownFor_ < AdsNetwork::config().closableAfter)
      return; // not yet: the button is not even there
    // Clears the unit's showing mark, so that it can be shown again after another load. For a
    // video closed early, watched() was not called and no reward is posted.
    AdsNetwork::closed(*unit);
  }
  // Also runs when the unit is already gone, so the overlay can still be dismissed.
  Destroy(gameObject());
}

void AdOverlay::Open() {
  if (std::shared_ptr<AdUnit> unit = unit_.lock()) {
    // A real advert would open its page; this network is simulated and says so.
    Notice::Show(MessageCatalogue::text(tr("notice.simulated_ad")));
    // The overlay stays open: a banner remains in place, and an interstitial still waits for
    // Close().
    AdsNetwork::left(*unit);
  }
}

} // namespace plv

// The home, the "PlayField" scene: the home menu, the demo board, the globe and the sky
// decorations.
#include "board/PauseBudget.hpp"
#include "board/TileShuffler.hpp"
#include "challenge/TimeShare.hpp"
#include "home/ChallengeEntry.hpp"
#include "home/Glide.hpp"
#include "home/GlobeDrag.hpp"
#include "home/GlobeHolder.hpp"
#include "home/HomeMenu.hpp"
#include "home/LeadersTabs.hpp"
#include "home/PointerHover.hpp"
#include "home/RecordsBoard.hpp"
#include "home/RouteWaypoints.hpp"
#include "home/SkyDecorations.hpp"
#include "home/SteadySpin.hpp"
#include "levelflow/ScaledPanel.hpp"
#include "platform/GlobeMap.hpp"
#include "presentation/CameraScaler.hpp"
#include "quiz/LevelFlag.hpp"
#include "scenes/Content.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/Scenes.hpp"
#include "services/ConsentPanel.hpp"
#include "services/OutsideLinks.hpp"

#include <algorithm>
#include <cmath>

namespace plv {

namespace {

// The demo board's record: the first 3 x 3 level, else the first level.
LevelRecord demoRecord(const std::vector<LevelRecord> &levels) {
  for (const LevelRecord &l : levels)
    if (l.tileCount == 9)
      return l;
  return levels.empty() ? LevelRecord{} : levels.front();
}

// The consent question, over everything else of the home scene. It asks once; an answered
// panel removes itself before it is ever drawn.
void consentPanel(const Content &content) {
  Node root = Kit::canvas("ConsentPanel", 50).traceShown();
  root.get<Canvas>()->blocksWorld = true;
  root.go->AddComponent<ConsentPanel>()->privacyUrl = content.text("privacyPolicyUrl");
  Kit::panel(root, "Dim", palette::Shade).stretch().rounded(0);
  Node card = Kit::panel(root, "Card").size(640, 940).rounded(48);
  card.get<Image>()->outline = palette::Night;
  card.animate("pop", 0.3f, false);
  Kit::image(card, "Picture", Sprite::gen("globe")).anchor(0.5f, 1).at(0, -40).size(140, 140);
  Node title = Kit::label(card, "Title", tr("consent.title"), 56, palette::Night);
  title.anchor(0.5f, 1).at(0, -194);
  title.get<Text>()->bold = true;
  // Between the title and the first answer.
  Kit::label(card, "Text", tr("consent.text"), 30, palette::Ink).at(0, 56).size(610, 320);
  Kit::button(card, "GdprYes", tr("consent.yes"), palette::Mint)
      .anchor(0.5f, 0)
      .at(0, 262)
      .size(500, 100)
      .onClick("ConsentPanel", "Yes");
  Kit::button(card, "GdprNo", tr("consent.no"), palette::Ocean)
      .anchor(0.5f, 0)
      .at(0, 146)
      .size(500, 100)
      .onClick("ConsentPanel", "No");
  Node more = Kit::button(card, "GdprLearnMore", tr("consent.more"), palette::Card)
                  .anchor(0.5f, 0)
                  .at(0, 40)
                  .size(360, 80)
                  .onClick("ConsentPanel", "LearnMore");
  Text *link = more.go->child("Label")->GetComponent<Text>();
  link->color = palette::Ocean;
  link->fontSize = 36;
}

// Where the globe stands, and how big it is (world units).
const Vec3 kGlobeCentre{2.3f, 1.5f, 0};
const float kGlobeSize = 3.4f;

// The globe: Earth holds its place and faces the chosen country; the Globe inside it is what
// the player turns, so a drag and the country's orientation never pull against each other.
GameObject *globe() {
  // A sunburst behind it. It stands still: a large turning picture costs the software
  // renderer most of a frame.
  Node rays = Kit::sprite("GlobeRays", kGlobeCentre, {5.6f, 5.6f}, Color::Hex(0xffffff, 0.4f), -36);
  rays.picture(Sprite::gen("rays"));

  Node earth = Kit::object("Earth");
  earth.go->transform.localPosition = kGlobeCentre;
  earth.go->transform.localScale = {kGlobeSize, kGlobeSize, kGlobeSize};
  // Facing Albania from the first frame: the first drag starts from there.
  earth.go->transform.setEulerAngles(HomeMenu::kCountryAngles[0]);
  Node globe = Kit::object("Globe", earth);
  auto *mesh = globe.go->AddComponent<MeshRenderer>();
  mesh->mesh = MeshRenderer::Mesh::Globe;
  mesh->material.color = palette::Ocean;
  mesh->land = palette::Leaf;
  mesh->borders = palette::Forest;
  globe.go->AddComponent<SphereCollider>();
  globe.go->AddComponent<GlobeDrag>()->speed = 6;

  // A pin on the country it faces; it turns with the globe.
  Node pin = Kit::object("Pin", globe);
  pin.go->transform.localPosition = GlobeMap::surfacePoint(41.2f, 20.0f) * 0.5f;
  pin.go->transform.localScale = {0.05f, 0.05f, 0.05f};
  auto *head = pin.go->AddComponent<MeshRenderer>();
  head->mesh = MeshRenderer::Mesh::Sphere;
  head->material.color = palette::Accent;

  auto *holder = Kit::object("GlobeHolder").go->AddComponent<GlobeHolder>();
  holder->globe = globe.go;
  holder->marker = pin.go;

  // Way-points of a flight round the globe.
  Node route = Kit::object("FlightPath");
  std::vector<Ref<GameObject>> dots;
  for (int i = 0; i < 4; ++i) {
    std::string name = "WayPoint" + std::to_string(i);
    Node dot = Kit::object(name.c_str(), route);
    float a = kPi * 0.5f * static_cast<float>(i) + 0.4f;
    dot.go->transform.localPosition =
        kGlobeCentre + Vec3{2.4f * std::cos(a), 2.4f * std::sin(a), 0};
    dot.tag("path");
    dots.push_back(dot.go);
  }
  route.go->AddComponent<RouteWaypoints>()->dots = dots;
  return earth.go;
}

// Something that drifts up from below the screen, swaying, for as long as it lives; it has
// no collider, so a tap goes through it.
Prefab floater(const char *name, Sprite picture, Vec2 size, float rise, float sway, bool tinted) {
  return {name,
          [=](GameObject &o) {
            auto *s = o.AddComponent<SpriteRenderer>();
            s->sprite = picture;
            s->sortingOrder = 100; // over the board and the globe, under the menu
            s->preserveAspect = true;
            if (tinted) {
              const Color colours[] = {palette::Rose, palette::Sun, palette::Mint, palette::Accent};
              s->color = colours[Random::Range(0, 4)];
            }
            Ref<GameObject> self(&o);
            float phase = Random::Range(0.0f, 2 * kPi);
            World::get().addTicker(
                &o, [self, rise, sway, phase, t = 0.0f, x0 = 0.0f](float dt) mutable {
                  GameObject *g = self.get();
                  if (!g)
                    return false;
                  Vec3 p = g->transform.localPosition;
                  if (t == 0)
                    x0 = p.x;
                  t += dt;
                  g->transform.localPosition = {x0 + sway * std::sin(t * 1.2f + phase),
                                                p.y + rise * dt, p.z};
                  return true;
                });
          },
          {size.x, size.y, 1}};
}

// Balloons, clouds and paper planes drift up from the bottom now and then.
void decorations() {
  auto *fun = Kit::object("Decorations").go->AddComponent<SkyDecorations>();
  fun->balloon = floater("Balloon", Sprite::gen("balloon"), {0.9f, 1.45f}, 1.5f, 0.25f, true);
  fun->cloud = floater("Cloud", Sprite::gen("cloud"), {2.2f, 1.22f}, 1.1f, 0.15f, false);
  fun->plane = floater("PaperPlane", Sprite::gen("plane"), {1.2f, 0.86f}, 1.9f, 0.6f, false);
}

// Three sparkles hover over the menu and follow the finger, each at its own pace. Their
// field is scaled so that the hover point's units (1/125 of a world unit) land under the
// finger.
void sparkles(Node ui) {
  auto *hover = ui.go->AddComponent<PointerHover>();
  hover->canvas = ui.get<Canvas>();
  Node field = Kit::rect(ui, "SparkleField");
  // The camera keeps the reference's world width on every screen, and the canvas its width.
  const CameraScaler *fit = FindObjectOfType<CameraScaler>();
  const float worldWidth =
      fit ? 2 * fit->referenceHalfHeight * fit->kReferenceWidth / fit->kReferenceHeight : 8.7f;
  const float toCanvas = Canvas::kReferenceWidth / worldWidth / PointerHover::kWorldToCanvas;
  field.go->transform.localScale = {toCanvas, toCanvas, 1};
  const Color colours[] = {palette::Sun, palette::White, palette::Rose};
  const Vec2 starts[] = {{-60, -470}, {50, -520}, {10, -560}};
  const float sizes[] = {34, 26, 30};
  Ref<RectTransform> *slots[] = {&hover->first, &hover->second, &hover->third};
  for (int i = 0; i < 3; ++i) {
    std::string name = "Sparkle" + std::to_string(i + 1);
    Node s = Kit::image(field, name.c_str(), Sprite::gen("sparkle"))
                 .at(starts[i].x, starts[i].y)
                 .size(sizes[i] / toCanvas, sizes[i] / toCanvas);
    s.get<Image>()->color = colours[i];
    s.go->AddComponent<SteadySpin>(); // a slow twinkle
    *slots[i] = s.get<RectTransform>();
  }
}

// Bunting: the first countries of the tour hang along the top.
void buildBunting(const Content &content) {
  Kit::sprite("BuntingRope", {0, 7.25f, 0}, {8.8f, 0.06f}, palette::Night, -30);
  const size_t flags = std::min<size_t>(5, content.levels.size());
  for (size_t i = 0; i < flags; ++i) {
    std::string name = "BuntingFlag" + std::to_string(i);
    float x = -3.3f + 1.65f * static_cast<float>(i);
    Node flag = Kit::sprite(name.c_str(), {x, 6.72f, 0}, {1.3f, 0.87f}, palette::White, -29);
    flag.rounded(0.08f);
    flag.get<SpriteRenderer>()->preserveAspect = true;
    flag.go->AddComponent<LevelFlag>()->level = content.levels[i];
  }
}

// The demonstration board over its flag, to the left of the globe.
struct DemoBoard {
  Node flag, ground;
};
DemoBoard buildDemoBoard() {
  const Vec3 boardCentre{-1.95f, 1.5f, 0};
  Kit::sprite("DemoBackdrop", boardCentre, {4.45f, 4.45f}, palette::Night, -20).rounded(0.25f);
  Node demoFlag = Kit::sprite("DemoFlag", boardCentre, {4.3f, 4.3f}, palette::White, -10);
  demoFlag.get<SpriteRenderer>()->cover = true;
  Node ground = Kit::object("Ground");
  ground.go->transform.localPosition = boardCentre;
  ground.go->transform.localScale = {4.2f, 4.2f, 1};
  return {demoFlag, ground};
}

// The title drops in from above each time the scene opens; the subtitle slides in.
void buildTitle(GameObject *ui) {
  Node titleFrom = Kit::rect(ui, "TitleFrom").at(0, 800);
  Node titleTo = Kit::rect(ui, "TitleTo").at(0, 440);
  Node title = Kit::label(ui, "Title", tr("game.title"), 110, palette::Night).at(0, 440);
  title.size(680, 140);
  title.get<Text>()->bold = true;
  title.get<Text>()->shadow = true;
  auto *drop = title.go->AddComponent<Glide>();
  drop->start = titleFrom.get<RectTransform>();
  drop->target = titleTo.get<RectTransform>();
  Node subtitleTo = Kit::rect(ui, "SubtitleTo").at(0, 350);
  Node subtitle = Kit::label(ui, "Subtitle", tr("game.subtitle"), 42, palette::Night).at(-720, 350);
  auto *slide = subtitle.go->AddComponent<Glide>();
  slide->target = subtitleTo.get<RectTransform>();
  slide->speed = 0.06f;
}

// The menu: Play leads on, the others open their screens or go out; each notes the choice.
void buildMenu(GameObject *ui) {
  Node play = Kit::button(ui, "PlayButton", tr("menu.play")).at(0, -128).size(480, 112);
  play.onClick("HomeMenu", "Play");
  play.animate("pulse", 1.6f);
  // After the first tour the challenge is at hand beside Play.
  Node challenge = Kit::button(ui, "ChallengeButton", tr("menu.challenge"), palette::Rose);
  challenge.at(170, -128).size(320, 112).hidden().onClick("HomeMenu", "Challenge");
  auto *entry = play.go->AddComponent<ChallengeEntry>();
  entry->playButton = play.go;
  entry->challengeButton = challenge.go;
  struct Entry {
    const char *name, *caption, *operation;
    Color color;
    float x, y;
  };
  const Entry entries[] = {
      {"SettingsButton", "menu.settings", "Settings", palette::Ocean, -165, -252},
      {"MoreButton", "menu.more", "More", palette::Ocean, 165, -252},
      {"ShareButton", "menu.share", "Share", palette::Mint, -165, -356},
      {"LeaderBoardButton", "menu.leaders", "LeaderBoard", palette::Sun, 165, -356},
      // Clear of the banner advert along the bottom.
      {"FacebookButton", "menu.facebook", "SocialPage", palette::Night, 0, -460},
  };
  // The small buttons slide in from the sides to their places.
  for (const Entry &e : entries) {
    std::string place = std::string(e.name) + "Place";
    Node to = Kit::rect(ui, place.c_str()).at(e.x, e.y);
    float from = e.x < 0 ? -720.0f : (e.x > 0 ? 720.0f : 0.0f);
    Node b = Kit::button(ui, e.name, tr(e.caption), e.color)
                 .at(e.x + from, e.y - (e.x == 0 ? 300.0f : 0.0f))
                 .size(300, 90)
                 .onClick("HomeMenu", e.operation);
    auto *glide = b.go->AddComponent<Glide>();
    glide->target = to.get<RectTransform>();
    glide->speed = 0.12f;
  }
}

// Settings: shown and hidden by scale, so it needs no state of its own.
Node buildSettingsPanel(GameObject *ui) {
  Node settings = Kit::panel(ui, "HomeSettings", palette::Shade).stretch().rounded(0).traceShown();
  settings.go->AddComponent<ScaledPanel>();
  settings.go->transform.localScale = {0, 0, 0};
  Node card = Kit::panel(settings, "Card").size(640, 1000).rounded(48);
  card.get<Image>()->outline = palette::Night;
  Kit::label(card, "Title", tr("settings.title"), 58, palette::Night)
      .anchor(0.5f, 1)
      .at(0, -40)
      .get<Text>()
      ->bold = true;
  SettingsControls(card, 330);
  Kit::cardButton(card, "CloseButton", tr("menu.close"), {0.5f, 0, 0, 40, 400, 96}, "HomeSettings",
                  "HidePanel")
      .closesOnBack();
  return settings;
}

} // namespace

// The home scene: a string of flags, the title, the demonstration board beside the globe,
// and the menu.
void BuildHome() {
  const Content &content = Content::get();
  BuildCommon();
  Kit::object("PauseBudget").go->AddComponent<PauseBudget>();
  // Correct taps on the demo board make its tiles wander, as in a level.
  Kit::object("TileShuffler").go->AddComponent<TileShuffler>();

  buildBunting(content);
  const DemoBoard demo = buildDemoBoard();
  decorations();
  GameObject *earth = globe();

  Node menuObject = Kit::object("HomeMenu");
  auto *menu = menuObject.go->AddComponent<HomeMenu>();
  menu->globe = earth;
  menu->spinSpeed = 0.1f;
  menu->demoLevel = demoRecord(content.levels);
  menu->fillsView = false;
  menu->area = demo.ground.go;
  menu->tilePrefab = NumberTilePrefab();
  menu->flagObject = demo.flag.go;
  menu->gap = 0.1f;
  menu->faces = TileFacePictures(content.tileFaces);

  Node ui = Kit::canvas("Canvas");
  buildTitle(ui);
  buildMenu(ui);
  sparkles(ui);
  Node settings = buildSettingsPanel(ui);
  // Sharing the game goes the way the challenge's time does, with the game's own line.
  auto *share = Kit::object("TimeShare").go->AddComponent<TimeShare>();
  share->storeUrl = content.text("storePageUrl", "https://store.example/apps/plovrantis");
  BuildRecordsScreen();
  BuildCountryRecordsScreen();
  BuildAboutScreen();
  // What the menu's buttons open.
  menu->settingsPanel = settings.get<ScaledPanel>();
  GameObject *records = GameObject::Find("RecordsPanel");
  menu->recordsPanel = records->GetComponent<ScaledPanel>();
  menu->records = records->GetComponent<RecordsBoard>();
  menu->leaders = FindObjectOfType<LeadersTabs>();
  menu->aboutPanel = GameObject::Find("AboutPanel")->GetComponent<ScaledPanel>();
  menu->share = share;
  menu->links = GameObject::Find("OutsideLinks")->GetComponent<OutsideLinks>();

  consentPanel(content);
  BuildNoticeCard();
  BuildQuitPrompt();
  BuildSidewaysCard();
}

} // namespace plv

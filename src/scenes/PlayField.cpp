/*
 * Assembles the home scene out of named objects, from the back of the world to the panels on top.
 * BuildPlayField first makes the managers, then the bunting, the demo board's parts and the globe,
 * and hands those parts to a GameMaster. The menu canvas, the settings panel and the consent panel
 * follow. Buttons reach their handlers by object name and operation name, so a name passed to Kit
 * here and the one passed to onClick must stay the same. Level records, tile faces and links come
 * from Content.
 */
#include "board/Metro.hpp"
#include "home/GameMaster.hpp"
#include "home/gameController.hpp"
#include "levelflow/GManager.hpp"
#include "levelflow/PanelBehaviours.hpp"
#include "quiz/LevelMaker.hpp"
#include "scenes/Content.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/Scenes.hpp"
#include "services/FindAudio.hpp"
#include "services/GdprPanel.hpp"
#include "services/SettinsPara.hpp"

#include <algorithm>

namespace plv {

namespace {

// The demo board's record: the first 3 x 3 level, else the first level.
LevelsMaster demoRecord(const std::vector<LevelsMaster> &levels) {
  // NumberOfButtons counts the tiles of the whole grid, so 9 stands for 3 x 3.
  for (const LevelsMaster &l : levels)
    if (l.NumberOfButtons == 9)
      return l;
  // front() on an empty list is undefined, hence the default record when there are no levels.
  return levels.empty() ? LevelsMaster{} : levels.front();
}

// The consent question, over everything else of the home scene. It asks once; an answered
// panel removes itself before it is ever drawn.
void consentPanel(const Content &content) {
  // Order 50 against the menu canvas's default 0 puts the question on top.
  Node root = Kit::canvas("GdprPanel", 50);
  root.get<Canvas>()->blocksWorld = true;
  root.go->AddComponent<GdprPanel>()->PrivacyLien = content.text("privacyPolicyUrl");
  // A Kit panel starts with a corner radius of 36; stretched over the screen it needs 0, or the
  // corners would stay undimmed.
  Kit::panel(root, "Dim", palette::Shade).stretch().rounded(0);
  Node card = Kit::panel(root, "Card").size(640, 940).rounded(48);
  card.get<Image>()->outline = palette::Night;
  card.animate("pop", 0.3f, false);
  Kit::image(card, "Picture", Sprite::gen("globe")).anchor(0.5f, 1).at(0, -48).size(170, 170);
  Node title = Kit::label(card, "Title", "Your privacy", 56, palette::Night);
  title.anchor(0.5f, 1).at(0, -236);
  title.get<Text>()->bold = true;
  Kit::label(card, "Text",
             "Plovrantis is free thanks to a few adverts.\n"
             "May our advertising partners use data\n"
             "from this device to pick adverts for you?\n\n"
             "Either way you see as many adverts,\n"
             "and every country stays open to you.",
             32, palette::Ink)
      .at(0, 20)
      .size(580, 290);
  // The three buttons are anchored at the card's bottom, so y is the height of their lower edge.
  // Learn more fills 40 to 120, No 146 to 246 and Yes 262 to 362; a change of one height has to
  // move the buttons above it.
  Kit::button(card, "GdprYes", "Yes, that's fine", palette::Mint)
      .anchor(0.5f, 0)
      .at(0, 262)
      .size(500, 100)
      .onClick("GdprPanel", "Yes");
  Kit::button(card, "GdprNo", "No, thanks", palette::Ocean)
      .anchor(0.5f, 0)
      .at(0, 146)
      .size(500, 100)
      .onClick("GdprPanel", "No");
  Node more = Kit::button(card, "GdprLearnMore", "Learn more", palette::Card)
                  .anchor(0.5f, 0)
                  .at(0, 40)
                  .size(360, 80)
                  .onClick("GdprPanel", "learnmore");
  // Kit::button puts its caption in a child named "Label", which exists here because the caption
  // is not empty. Its default white would hardly show on the pale Card colour, so it is
  // recoloured.
  Text *link = more.go->child("Label")->GetComponent<Text>();
  link->color = palette::Ocean;
  link->fontSize = 36;
}

} // namespace

// The home scene: a string of flags, the title, the demonstration board beside the globe,
// and the menu.
void BuildPlayField() {
  const Content &content = Content::get();
  BuildCommon();
  Kit::object("GManager").go->AddComponent<GManager>();
  // Correct taps on the demo board make its tiles wander, as in a level.
  Kit::object("Metro").go->AddComponent<Metro>();

  // Bunting: the first countries of the tour hang along the top.
  Kit::sprite("BuntingRope", {0, 7.25f, 0}, {8.8f, 0.06f}, palette::Night, -30);
  // With fewer than five levels the string is simply shorter, and with none only the rope is
  // drawn.
  const size_t flags = std::min<size_t>(5, content.levels.size());
  for (size_t i = 0; i < flags; ++i) {
    std::string name = "BuntingFlag" + std::to_string(i);
    // Five flags centre on x = 0: -3.3, -1.65, 0, 1.65 and 3.3. Each is 1.3 wide, which leaves
    // 0.35 between neighbours.
    float x = -3.3f + 1.65f * static_cast<float>(i);
    Node flag = Kit::sprite(name.c_str(), {x, 6.72f, 0}, {1.3f, 0.87f}, palette::White, -29);
    flag.rounded(0.08f);
    flag.get<SpriteRenderer>()->preserveAspect = true;
    flag.go->AddComponent<LevelMaker>()->LM = content.levels[i];
  }

  // The demonstration board over its flag, to the left; the globe to the right.
  const Vec3 boardCentre{-1.95f, 1.5f, 0};
  // Backdrop, flag and ground share one centre and shrink from 4.45 to 4.3 to 4.2, so the backdrop
  // shows as a rim of 0.075 around a square flag, and wider on two sides of an oblong one, whose
  // aspect is kept.
  Kit::sprite("DemoBackdrop", boardCentre, {4.45f, 4.45f}, palette::Night, -20).rounded(0.25f);
  Node demoFlag = Kit::sprite("DemoFlag", boardCentre, {4.3f, 4.3f}, palette::White, -10);
  demoFlag.get<SpriteRenderer>()->preserveAspect = true;
  // Ground draws nothing: it is a bare transform that gives GameMaster the place and extent of the
  // board.
  Node ground = Kit::object("Ground");
  ground.go->transform.localPosition = boardCentre;
  ground.go->transform.localScale = {4.2f, 4.2f, 1};

  Node earth = Kit::object("Earth");
  earth.go->transform.localPosition = {2.3f, 1.5f, 0};
  earth.go->transform.localScale = {3.4f, 3.4f, 3.4f};
  auto *globe = earth.go->AddComponent<MeshRenderer>();
  globe->mesh = MeshRenderer::Mesh::Globe;
  globe->material.color = palette::Ocean;
  earth.go->AddComponent<SphereCollider>();

  Node master = Kit::object("GameMaster");
  // GameMaster is given pointers to the earth, the ground and the flag, so those objects have to
  // be made before this point.
  auto *gm = master.go->AddComponent<GameMaster>();
  gm->Earth = earth.go;
  gm->SpinSpeed = 0.1f;
  gm->LM = demoRecord(content.levels);
  gm->FullScreen = false;
  gm->Ground = ground.go;
  gm->block = NumberTile();
  gm->background = demoFlag.go;
  gm->offset = 0.1f;
  gm->_Sprite = TileFaces(content.tileFaces);

  Kit::object("MenuController").go->AddComponent<gameController>();

  Node ui = Kit::canvas("Canvas");
  Node title = Kit::label(ui, "Title", "Plovrantis", 110, palette::Night).at(0, 440);
  title.size(680, 140);
  title.get<Text>()->bold = true;
  title.get<Text>()->shadow = true;
  Kit::label(ui, "Subtitle", "A tour of fifty countries", 42, palette::Night).at(0, 350);

  // The menu. Only Play leads on; the others note the choice, and Settings opens its panel.
  Node play = Kit::button(ui, "PlayButton", "Play").at(0, -150).size(480, 124);
  play.onClick("GameMaster", "Play");
  play.animate("pulse", 1.6f);
  struct Entry {
    const char *name, *caption, *operation;
    Color color;
    float x, y;
  };
  // Buttons are 300 wide at x = -165 and 165, which leaves 30 between the columns; rows 110 apart
  // with a height of 90 leave 20 between them. The operation column is what GameMaster is asked to
  // do.
  const Entry entries[] = {
      {"SettingsButton", "Settings", "Settings", palette::Ocean, -165, -290},
      {"MoreButton", "More", "More", palette::Ocean, 165, -290},
      {"ShareButton", "Share", "Share", palette::Mint, -165, -400},
      {"LeaderBoardButton", "Leaders", "LeaderBoard", palette::Sun, 165, -400},
      {"FacebookButton", "Facebook", "Facebook", palette::Night, 0, -510},
  };
  for (const Entry &e : entries)
    Kit::button(ui, e.name, e.caption, e.color)
        .at(e.x, e.y)
        .size(300, 90)
        .onClick("GameMaster", e.operation);

  // Settings: shown and hidden by scale, so it needs no state of its own.
  Node settings = Kit::panel(ui, "HomeSettings", palette::Shade).stretch().rounded(0);
  // "HomeSettings" is the target of both EnableMe and DisableMe, so the controller sits on the
  // panel itself and not on its card.
  settings.go->AddComponent<PanelController>();
  settings.go->transform.localScale = {0, 0, 0};
  Node card = Kit::panel(settings, "Card").size(640, 720).rounded(48);
  card.get<Image>()->outline = palette::Night;
  Kit::label(card, "Title", "Settings", 58, palette::Night).anchor(0.5f, 1).at(0, -40);
  // The empty caption keeps Kit::button from adding a label, so the picture stands alone on the
  // button.
  Node sound = Kit::button(card, "SoundToggle", "", palette::Ocean).at(0, 130).size(140, 140);
  sound.onClick("SoundToggle", "MuteController").picture(Sprite::gen("sound-on"));
  auto *toggle = sound.go->AddComponent<FindAudio>();
  toggle->m = Sprite::gen("sound-off");
  toggle->u = Sprite::gen("sound-on");
  toggle->aa = sound.get<Button>();
  // This object stands outside the canvas; the two buttons below find it by its name.
  auto *links = Kit::object("SettinsPara").go->AddComponent<SettinsPara>();
  links->FacebookPageLien = content.text("socialPageUrl");
  links->ApplicationPlaystoreLien = content.text("storePageUrl");
  Kit::button(card, "RateButton", "Rate us", palette::Sun)
      .at(0, -30)
      .size(420, 96)
      .onClick("SettinsPara", "RateUs");
  Kit::button(card, "FollowButton", "Follow us", palette::Mint)
      .at(0, -146)
      .size(420, 96)
      .onClick("SettinsPara", "FollowUs");
  Kit::button(card, "CloseButton", "Close")
      .anchor(0.5f, 0)
      .at(0, 40)
      .onClick("HomeSettings", "DisableMe");
  // onClick appends, so this button keeps its GameMaster call from the table and gains a second
  // one that opens the panel. The lookup by name works only after the loop above has made the
  // button.
  Node{ui.go->child("SettingsButton")}.onClick("HomeSettings", "EnableMe");

  consentPanel(content);
}

} // namespace plv

#include "scenes/Content.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/Scenes.hpp"
#include "services/GdprPanel.hpp"

namespace plv {

namespace {

// The consent question, over everything else of the home scene. It asks once; an answered
// panel removes itself before it is ever drawn.
void consentPanel(const Content &content) {
  Node root = Kit::canvas("GdprPanel", 50);
  root.get<Canvas>()->blocksWorld = true;
  root.go->AddComponent<GdprPanel>()->PrivacyLien = content.text("privacyPolicyUrl");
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
  Text *link = more.go->child("Label")->GetComponent<Text>();
  link->color = palette::Ocean;
  link->fontSize = 36;
}

} // namespace

// The home scene: menu, globe and demonstration board.
void BuildPlayField() {
  const Content &content = Content::get();
  BuildCommon();
  Node ui = Kit::canvas("Canvas");
  Kit::label(ui, "Title", "Plovrantis", 96, palette::Night).at(0, 420);
  consentPanel(content);
}

} // namespace plv

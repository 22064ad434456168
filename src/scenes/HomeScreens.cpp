// The home scene's two full screens behind its menu: the records (Leaders) and the about
// screen (More). Their texts are here, one place per screen.
#include "home/RecordsBoard.hpp"
#include "levelflow/ScaledPanel.hpp"
#include "platform/Version.hpp"
#include "presentation/TipsReset.hpp"
#include "scenes/Content.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/Scenes.hpp"

namespace plv {

namespace {

// A full screen over the home menu: its own canvas, so the demo board and the globe behind
// take no taps, shown and hidden by scale like the settings panel.
Node screen(const char *canvasName, const char *name, float height) {
  Node canvas = Kit::canvas(canvasName, 40);
  canvas.get<Canvas>()->blocksWorld = true;
  Node dim = Kit::panel(canvas, name, palette::Shade).stretch().rounded(0).traceShown();
  dim.go->AddComponent<ScaledPanel>();
  dim.go->transform.localScale = {0, 0, 0};
  // Raised clear of the banner advert along the bottom.
  Node card = Kit::panel(dim, "Card").size(680, height).at(0, 60).rounded(48);
  card.get<Image>()->outline = palette::Night;
  return dim;
}

Node heading(GameObject *card, const char *name, const char *text, float y, float size = 44) {
  Node h = Kit::label(card, name, text, size, palette::Night).anchor(0.5f, 1).at(0, y);
  h.get<Text>()->bold = true;
  return h;
}

} // namespace

void BuildRecordsScreen() {
  const Content &content = Content::get();
  Node panel = screen("RecordsCanvas", "RecordsPanel", 1100);
  Node card{panel.go->child("Card")};
  auto *board = panel.go->AddComponent<RecordsBoard>();
  board->levels = content.levels;
  heading(card, "Title", "Records", -24, 58);

  // Best challenge times, one column per grid size.
  heading(card, "ChallengeCaption", "Challenge: best times", -104, 38);
  const char *sizes[] = {"4 \u00d7 4", "5 \u00d7 5"};
  for (int i = 0; i < 2; ++i) {
    float x = i == 0 ? -160.0f : 160.0f;
    Kit::label(card, i == 0 ? "Best4Caption" : "Best5Caption", sizes[i], 34, palette::Ocean)
        .anchor(0.5f, 1)
        .at(x, -152)
        .size(300, 48);
    Node best = Kit::label(card, i == 0 ? "Best4" : "Best5", "-", 72, palette::Accent);
    best.anchor(0.5f, 1).at(x, -194).size(300, 84).get<Text>()->bold = true;
    (i == 0 ? board->best4 : board->best5) = best.get<Text>();
  }

  // The recent wins as bars, oldest on the left; taller is slower.
  Kit::label(card, "ChartCaption", "Your last 20 times", 32, palette::Night)
      .anchor(0.5f, 1)
      .at(0, -280)
      .size(600, 44);
  Node chart = Kit::panel(card, "AttemptChart", Color::Hex(0x023047, 0.06f)).anchor(0.5f, 1);
  chart.at(0, -326).size(600, 200).rounded(16);
  chart.get<Image>()->raycastTarget = false;
  board->chartHeight = 150;
  board->bar4Color = palette::Ocean;
  board->bar5Color = palette::Accent;
  for (int k = 0; k < 20; ++k) {
    std::string name = "Bar" + std::to_string(k);
    Node bar = Kit::panel(chart, name.c_str(), palette::Ocean).anchor(0, 0);
    bar.go->GetComponent<RectTransform>()->pivot = {0, 0};
    bar.at(24.0f + 28 * k, 16).size(20, 6).rounded(4).hidden();
    bar.get<Image>()->raycastTarget = false;
    board->bars.push_back(bar.get<Image>());
  }
  Node top = Kit::label(chart, "ChartTop", "", 24, palette::Night).anchor(1, 1).at(-8, -4);
  top.size(180, 34).get<Text>()->alignment = Text::Align::Right;
  board->chartTop = top.get<Text>();
  board->noAttempts = Kit::label(chart, "NoAttempts", "No challenge won yet", 32, palette::Ocean)
                          .stretch()
                          .get<Text>();
  // The legend: a swatch of each size's colour.
  for (int i = 0; i < 2; ++i) {
    float x = i == 0 ? -150.0f : 110.0f;
    std::string swatch = std::string("Legend") + (i == 0 ? "4" : "5");
    Kit::panel(card, swatch.c_str(), i == 0 ? palette::Ocean : palette::Accent)
        .anchor(0.5f, 1)
        .at(x - 70, -540)
        .size(28, 28)
        .rounded(6)
        .get<Image>()
        ->raycastTarget = false;
    Kit::label(card, (swatch + "Text").c_str(), sizes[i], 30, palette::Night)
        .anchor(0.5f, 1)
        .at(x + 10, -532)
        .size(140, 44);
  }

  // The tour: how far, how many times, the stars, and the flags of the countries done.
  heading(card, "TourCaption", "World tour", -588, 38);
  Node progress = Kit::label(card, "TourProgress", "0 / 50 countries", 52, palette::Accent);
  progress.anchor(0.5f, 1).at(0, -634).size(600, 70).get<Text>()->bold = true;
  board->progress = progress.get<Text>();
  Kit::image(card, "StarIcon", Sprite::gen("star")).anchor(0.5f, 1).at(-236, -708).size(48, 48);
  Node stars = Kit::label(card, "StarsTotal", "0 / 150 stars", 36, palette::Night);
  stars.anchor(0.5f, 1).at(-60, -706).size(300, 52);
  board->stars = stars.get<Text>();
  Node tours = Kit::label(card, "ToursDone", "0 tours completed", 30, palette::Ocean);
  tours.anchor(0.5f, 1).at(180, -708).size(260, 52);
  board->tours = tours.get<Text>();
  Node grid = Kit::rect(card, "DoneFlags").anchor(0.5f, 1).at(0, -770).size(620, 180);
  for (size_t i = 0; i < content.levels.size() && i < 50; ++i) {
    std::string name = "DoneFlag" + std::to_string(i);
    Node flag = Kit::image(grid, name.c_str(), content.levels[i].flag).anchor(0, 1);
    flag.at(31.0f + 62 * static_cast<float>(i % 10), -18.0f - 36 * static_cast<float>(i / 10));
    flag.size(52, 32);
    board->flags.push_back(flag.get<Image>());
  }

  Kit::button(card, "RecordsCloseButton", "Close")
      .anchor(0.5f, 0)
      .at(0, 24)
      .size(360, 90)
      .onClick("RecordsPanel", "HidePanel");
}

void BuildAboutScreen() {
  Node panel = screen("AboutCanvas", "AboutPanel", 1100);
  Node card{panel.go->child("Card")};
  heading(card, "Title", "How to play", -28, 58);

  struct Row {
    const char *name;
    Sprite picture;
    const char *text;
  };
  const Row rows[] = {
      {"HowBoard", Sprite::gen("tile", 1),
       "The board: tap the numbers in order before the bars run out. The lower bar refills "
       "at each right tap; what is left of it scores. A wrong tap loses the level."},
      {"HowQuiz", Sprite::gen("answer-right"),
       "The quiz: one question about the country, two answers. A wrong answer loses the "
       "level; the board comes back."},
      {"HowChallenge", Sprite::gen("bulb"),
       "The challenge: a 4 \u00d7 4 or 5 \u00d7 5 grid against the clock. Tiles mirror now "
       "and then; a hint marks the next one."},
  };
  float y = -120;
  for (const Row &r : rows) {
    Node row = Kit::rect(card, r.name).anchor(0.5f, 1).at(0, y).size(620, 160);
    Kit::image(row, "Picture", r.picture).anchor(0, 0.5f).at(10, 0).size(110, 110);
    Node text = Kit::label(row, "Text", r.text, 28, palette::Night).anchor(1, 0.5f).at(-4, 0);
    text.size(480, 160).get<Text>()->alignment = Text::Align::Left;
    y -= 172;
  }

  heading(card, "CreditsTitle", "Credits", -646, 44);
  Node credits = Kit::label(card, "Credits",
                            "Flags: svg-country-flags, public domain.\n"
                            "Maps and globe: Natural Earth, public domain.\n"
                            "Font: Quicksand, \u00a9 2011 The Quicksand Project Authors,\n"
                            "SIL Open Font License 1.1.\n"
                            "Sounds, pictures and quiz texts: made for the game.",
                            26, palette::Night);
  credits.anchor(0.5f, 1).at(0, -704).size(620, 180);
  Kit::label(card, "Version", std::string("Version ") + GameVersion(), 28, palette::Ocean)
      .anchor(0.5f, 1)
      .at(0, -900)
      .size(600, 40);

  Node again = Kit::button(card, "TipsAgainButton", "Show tips again", palette::Ocean);
  again.anchor(0.5f, 0).at(150, 24).size(320, 90).onClick("TipsAgainButton", "ShowTipsAgain");
  again.go->AddComponent<TipsReset>();
  Node{again.go->child("Label")}.get<Text>()->fontSize = 34;
  Kit::button(card, "AboutCloseButton", "Close")
      .anchor(0.5f, 0)
      .at(-170, 24)
      .size(280, 90)
      .onClick("AboutPanel", "HidePanel");
}

} // namespace plv

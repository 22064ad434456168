// The home scene's two full screens behind its menu: the records (Leaders) and the about
// screen (More). Their texts are here, one place per screen.
#include "home/BoardView.hpp"
#include "home/CountryPlaces.hpp"
#include "home/CountryRecords.hpp"
#include "home/DeleteTimes.hpp"
#include "home/LandDots.hpp"
#include "home/LeadersTabs.hpp"
#include "home/NameEntry.hpp"
#include "home/RecordsBoard.hpp"
#include "levelflow/Records.hpp"
#include "levelflow/ScaledPanel.hpp"
#include "platform/MessageCatalogue.hpp"
#include "platform/Version.hpp"
#include "presentation/TipsReset.hpp"
#include "scenes/Content.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/Scenes.hpp"

#include <algorithm>

namespace plv {

namespace {

// A full screen over the home menu: its own canvas, so the demo board and the globe behind
// take no taps, shown and hidden by scale like the settings panel.
Node screen(const char *canvasName, const char *name, float height) {
  // The order 40 keeps these screens under the consent question, whose canvas in Home.cpp is given
  // 50.
  Node canvas = Kit::canvas(canvasName, 40);
  canvas.get<Canvas>()->blocksWorld = true;
  Node dim = Kit::panel(canvas, name, palette::Shade).stretch().rounded(0).traceShown();
  dim.go->AddComponent<ScaledPanel>();
  // The panel starts at zero scale, so it exists and can be found by name from the start but is
  // not seen until its ScaledPanel is told to show.
  dim.go->transform.localScale = {0, 0, 0};
  // Raised clear of the banner advert along the bottom.
  Node card = Kit::panel(dim, "Card").size(680, height).at(0, 60).rounded(48);
  card.get<Image>()->outline = palette::Night;
  // The dimmed panel is returned rather than the card: it carries the ScaledPanel and the name
  // that buttons and lookups use. Callers reach the card through child("Card").
  return dim;
}

// `y` is measured from the card's top edge, so it is negative going down. The node comes back so
// that a caller can still move or resize it, as the tour caption does.
Node heading(GameObject *card, const char *name, const Message &text, float y, float size = 44) {
  Node h = Kit::label(card, name, text, size, palette::Night).anchor(0.5f, 1).at(0, y);
  h.get<Text>()->bold = true;
  return h;
}

// The globe's own map, flat (longitude across, latitude up), as a field of land dots, with a
// marker on each country of the tour that the board brightens once it is done.
void worldMap(GameObject *card, const Content &content, RecordsBoard &board) {
  // 50 by 25 cells of 8 units make a map of 400 by 200, the same 2 to 1 as 360 degrees by 180. One
  // degree is therefore equally long both ways, and a cell covers 7.2 degrees.
  constexpr int kColumns = 50, kRows = 25;
  constexpr float kCell = 8; // canvas units
  Node map = Kit::panel(card, "WorldMap", palette::Ocean).anchor(0.5f, 1).at(-124, -712);
  map.size(kColumns * kCell, kRows * kCell).rounded(14).get<Image>()->raycastTarget = false;
  // The land under the markers, in a field of its own made after the home's first frames.
  Node field = Kit::rect(map, "LandField").stretch();
  auto *dots = field.go->AddComponent<LandDots>();
  // The dots get the same grid and cell size as the map panel; if they differed, the land would no
  // longer lie under the markers.
  dots->mapFile = content.dir + "/globe/world.bin";
  dots->columns = kColumns;
  dots->rows = kRows;
  dots->cell = kCell;
  dots->color = palette::Leaf;
  board.land = dots;
  board.doneColor = palette::Accent;
  // Set before the loop, which paints every new marker in this colour.
  board.aheadColor = Color::Hex(0xffffff, 0.55f);
  // Each level adds exactly one entry to board.places, in level order, so entry i belongs to level
  // i.
  for (size_t i = 0; i < content.levels.size(); ++i) {
    auto place = CountryPlaces::of(CountryPlaces::codeOfFlag(content.levels[i].flag.key));
    if (!place) {
      // A country without a known place still takes an empty entry; skipping it would shift every
      // later marker onto the wrong level.
      board.places.push_back({});
      continue;
    }
    std::string name = "Place" + std::to_string(i);
    Node mark = Kit::panel(map, name.c_str(), board.aheadColor).anchor(0, 1);
    // Kept whole inside the map, even for a place on its edge.
    constexpr float kMark = 12, kWidth = kColumns * kCell, kHeight = kRows * kCell;
    // Longitude runs from -180 at the left edge, latitude from 90 at the top. Longitude 20 and
    // latitude 41.2 give x = 200 / 360 * 400 = 222.2 and y = 48.8 / 180 * 200 = 54.2. At longitude
    // -180, x would be 0 and is clamped to 6, half a mark.
    float x = std::clamp((place->lon + 180) / 360 * kWidth, kMark / 2, kWidth - kMark / 2);
    float y = std::clamp((90 - place->lat) / 180 * kHeight, kMark / 2, kHeight - kMark / 2);
    // `y` was counted down from the top, while the canvas counts up, hence the minus.
    mark.at(x, -y).size(kMark, kMark).rounded(6).get<Image>()->raycastTarget = false;
    // The clamp leaves half a mark on each side, which is right only when the position means the
    // mark's middle. This comes after anchor() so that the centre pivot is the one that stays.
    mark.go->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f}; // centred on the place
    board.places.push_back(mark.get<Image>());
  }
}

// The Leaders screen's tab row, along the bottom of its card beside Close (the top is where a
// notice comes): You, World, Today.
LeadersTabs *leadersTabs(GameObject *card) {
  // The row shares its offset of 24 and height of 90 with the Close button that BuildRecordsScreen
  // adds. Close at -243 and the tabs at -81, 81 and 243 stand 162 apart, so buttons of 150 leave
  // gaps of 12.
  Node row = Kit::rect(card, "LeadersTabs").anchor(0.5f, 0).at(0, 24).size(640, 90);
  auto *tabs = row.go->AddComponent<LeadersTabs>();
  // Lit in the ink colour: the orange is Close's.
  tabs->chosenColor = palette::Night;
  tabs->otherColor = palette::Ocean;
  struct Tab {
    const char *name, *caption, *operation;
    float x;
    // A pointer to the LeadersTabs field that keeps this tab's image, so one loop can fill three
    // separate fields. A new tab needs a field there as well as a line in the table.
    Ref<Image> LeadersTabs::*slot;
  };
  const Tab all[] = {{"YouTab", "leaders.you", "ShowYou", -81, &LeadersTabs::youTab},
                     {"WorldTab", "leaders.world", "ShowWorld", 81, &LeadersTabs::worldTab},
                     {"TodayTab", "leaders.today", "ShowToday", 243, &LeadersTabs::todayTab}};
  for (const Tab &t : all) {
    // The clicks find their receiver by the name "LeadersTabs", so the row above has to keep that
    // name.
    Node b = Kit::cardButton(row, t.name, tr(t.caption), {0.5f, 0.5f, t.x, 0, 150, 90},
                             "LeadersTabs", t.operation, palette::Ocean);
    Node{b.go->child("Label")}.get<Text>()->fontSize = 30;
    tabs->*t.slot = b.get<Image>();
  }
  return tabs;
}

// A board from the server: the size and period switches (the size boards) or the day's grid
// and date (the daily board), a line for loading or for why there is nothing, the rows, and
// the player's own place under them.
BoardView *boardView(GameObject *card, const char *name, bool daily) {
  // Made hidden, unlike the You view. The caller hands both the board and its object to
  // LeadersTabs.
  Node view = Kit::rect(card, name).stretch().hidden();
  auto *board = view.go->AddComponent<BoardView>();
  board->daily = daily;
  board->chosenColor = palette::Accent;
  board->otherColor = palette::Ocean;
  board->rowColor = Color::Hex(0x023047, 0.06f);
  board->altRowColor = palette::Card;
  board->yourRowColor = Color::Hex(0xffb703, 0.55f);
  // The switches below send their clicks to the view's own name, where the BoardView sits, so the
  // name passed in must be unique in the scene.
  const std::string target = name;
  if (daily) {
    // Inside this branch the label hides the heading() function of the same name.
    Node heading = Kit::label(view, "DailyHeading", "", 38, palette::Night).anchor(0.5f, 1);
    heading.at(0, -150).size(600, 56).get<Text>()->bold = true;
    board->heading = heading.get<Text>();
    Kit::label(view, "DailyNote", tr("leaders.daily_note"), 24, palette::Ocean)
        .anchor(0.5f, 1)
        .at(0, -212)
        .size(620, 72);
  } else {
    const char *sizes[] = {"Size4", "Size5"};
    for (int i = 0; i < 2; ++i) {
      // i = 0 gives "4" and the operation Size4, i = 1 gives "5" and Size5; the two lists must
      // stay in step. The non-breaking spaces keep the caption on one line.
      const std::string n = std::to_string(4 + i);
      Node b = Kit::button(view, (std::string("Board") + n).c_str(), n + "\u00a0\u00d7\u00a0" + n,
                           palette::Ocean)
                   .anchor(0.5f, 1)
                   .at(i == 0 ? -100.0f : 100.0f, -166)
                   .size(180, 60)
                   .onClick(target.c_str(), sizes[i]);
      Node{b.go->child("Label")}.get<Text>()->fontSize = 32;
      // Kept in the order 4, 5, so the position in the list tells which size a button stands for.
      board->sizeButtons.push_back(b.get<Image>());
    }
    struct Period {
      const char *name, *caption, *operation;
    };
    const Period periods[] = {{"AllTimeButton", "leaders.all_time", "AllTime"},
                              {"ThisWeekButton", "leaders.this_week", "ThisWeek"},
                              {"TodayButton", "leaders.period_today", "Today"}};
    for (int i = 0; i < 3; ++i) {
      // The centres fall at -210, 0 and 210; with a width of 200 that leaves gaps of 10.
      Node b = Kit::cardButton(view, periods[i].name, tr(periods[i].caption),
                               {0.5f, 1, -210.0f + 210 * i, -236, 200, 60}, target.c_str(),
                               periods[i].operation, palette::Ocean);
      Node{b.go->child("Label")}.get<Text>()->fontSize = 28;
      board->periodButtons.push_back(b.get<Image>());
    }
  }
  constexpr int kRows = 10;
  // Rows start at -310, -356 and so on to -724. The player's own line follows at -310 - 460 - 4 =
  // -774 and ends at -820, just above the name controls at -830. More or taller rows would push
  // into those controls.
  constexpr float kTop = -310, kRowHeight = 46;
  for (int k = 0; k < kRows; ++k) {
    // The two boards name their rows differently, so a lookup by name cannot mix them up.
    const std::string rowName = (daily ? "DailyRow" : "BoardRow") + std::to_string(k);
    Node row = Kit::panel(view, rowName.c_str(), board->rowColor).anchor(0.5f, 1).hidden();
    row.at(0, kTop - kRowHeight * k).size(620, kRowHeight - 4).rounded(12);
    row.get<Image>()->raycastTarget = false;
    // Collects the parts of one row, so the board can fill and show it without searching for
    // children by name.
    BoardView::Row r;
    r.back = row.get<Image>();
    // Across the 620 units of a row, the rank takes 12 to 112, the name 118 to 458 and the time
    // 476 to 606. Widening one column means moving its neighbour.
    Node rank = Kit::label(row, "Rank", "", 26, palette::Ocean).anchor(0, 0.5f).at(12, 0);
    rank.size(100, kRowHeight - 4).get<Text>()->alignment = Text::Align::Left;
    Node player = Kit::label(row, "Name", "", 26, palette::Night).anchor(0, 0.5f).at(118, 0);
    player.size(340, kRowHeight - 4).get<Text>()->alignment = Text::Align::Left;
    Node time = Kit::label(row, "Time", "", 26, palette::Accent).anchor(1, 0.5f).at(-14, 0);
    time.size(130, kRowHeight - 4).get<Text>()->alignment = Text::Align::Right;
    r.rank = rank.get<Text>();
    r.name = player.get<Text>();
    r.time = time.get<Text>();
    board->rows.push_back(r);
  }
  Node status = Kit::label(view, daily ? "DailyStatus" : "BoardStatus", "", 32, palette::Ocean)
                    .anchor(0.5f, 1);
  // Lies over the area of the first rows, which start hidden, so the message appears where the
  // list would be.
  status.at(0, -340).size(600, 100);
  board->status = status.get<Text>();
  Node yours =
      Kit::label(view, daily ? "DailyPlace" : "YourPlace", "", 30, palette::Night).anchor(0.5f, 1);
  yours.at(0, kTop - kRowHeight * kRows - 4).size(620, 46).get<Text>()->bold = true;
  board->yourLine = yours.get<Text>();
  return board;
}

// Under the board views: the player's name with its Change button, and "Delete my times".
GameObject *playerControls(GameObject *card) {
  // A child of the card and not of one board view, so the World and Today tabs can share it. It
  // fills the strip from -830 to -964, above the tab row, whose top is at -986 on a card of 1100.
  Node controls = Kit::rect(card, "PlayerControls").stretch().hidden();
  // Only the name label is set here. The card, field and reason line are filled in by nameCard(),
  // which therefore has to run afterwards with this same entry.
  auto *entry = controls.go->AddComponent<NameEntry>();
  Node name = Kit::label(controls, "PlayerName", "", 28, palette::Night).anchor(0.5f, 1);
  name.at(-90, -830).size(440, 60).get<Text>()->alignment = Text::Align::Left;
  entry->nameLabel = name.get<Text>();
  Node change = Kit::cardButton(controls, "ChangeNameButton", tr("player.change"),
                                {0.5f, 1, 220, -830, 200, 60}, "PlayerControls", "Open");
  Node{change.go->child("Label")}.get<Text>()->fontSize = 30;
  // This click goes to the separate "DeleteTimes" object that deleteCard() makes, not to these
  // controls.
  Node erase = Kit::cardButton(controls, "DeleteTimesButton", tr("player.delete"),
                               {0.5f, 1, 0, -900, 340, 64}, "DeleteTimes", "Ask", palette::Rose);
  Node{erase.go->child("Label")}.get<Text>()->fontSize = 30;
  return controls.go;
}

// The card that changes the name: the field, why a name was not taken, and its keys.
void nameCard(GameObject *canvas, NameEntry *entry) {
  Node dim = DimmedCard(canvas, "NamePanel", tr("player.title"), 900);
  Node card{dim.go->child("Card")};
  // The entry gets the whole dimmed panel, so the shade and the card are shown and hidden
  // together.
  entry->card = dim.go;
  Node box = Kit::panel(card, "NameBox", Color::Hex(0x023047, 0.08f)).anchor(0.5f, 1);
  box.at(0, -136).size(560, 84).rounded(20).get<Image>()->raycastTarget = false;
  Node field = Kit::label(box, "NameField", "_", 44, palette::Night).stretch(8);
  field.get<Text>()->bold = true;
  entry->field = field.get<Text>();
  Node why = Kit::label(card, "NameWhy", "", 26, palette::Rose).anchor(0.5f, 1);
  why.at(0, -228).size(580, 72).hidden();
  entry->why = why.get<Text>();
  // Each character may appear only once, because the key's object name is made from it and its
  // click is sent to that name.
  const char *rows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL-", "ZXCVBNM._"};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; rows[r][c]; ++c) {
      const char ch = rows[r][c];
      const std::string keyName = std::string("NameKey") + ch;
      // Ten keys run from -270 to 270 in steps of 60. The last row has nine, so it is moved by
      // half a step and runs from -240 to 240, centred under the others.
      const float x = -270.0f + 60 * c + (r == 3 ? 30.0f : 0.0f);
      Node key = Kit::button(card, keyName.c_str(), std::string(1, ch), palette::Ocean)
                     .anchor(0.5f, 1)
                     .at(x, -312.0f - 80 * r)
                     .size(56, 72)
                     .onClick(keyName.c_str(), "Type");
      key.rounded(14);
      Node{key.go->child("Label")}.get<Text>()->fontSize = 34;
      // Every key calls the same Type operation on itself; this component's character is what
      // tells them apart.
      key.go->AddComponent<NameKey>()->character = ch;
    }
  // The letter rows end at -552 - 72 = -624, so this row starts at -636. Space covers -280 to 40
  // and Erase 70 to 290.
  Node space =
      Kit::cardButton(card, "NameSpace", tr("player.space"), {0.5f, 1, -120, -636, 320, 72},
                      "PlayerControls", "Space", palette::Ocean);
  Node erase = Kit::cardButton(card, "NameErase", tr("player.erase"), {0.5f, 1, 180, -636, 220, 72},
                               "PlayerControls", "Erase", palette::Ocean);
  for (Node n : {space, erase})
    Node{n.go->child("Label")}.get<Text>()->fontSize = 32;
  // Going back is tied to Cancel, so leaving the card that way does not confirm the name.
  Kit::cardButton(card, "NameCancel", tr("player.cancel"), {0.5f, 0, -150, 40, 260, 96},
                  "PlayerControls", "Cancel", palette::Rose)
      .closesOnBack();
  Kit::cardButton(card, "NameOk", tr("player.ok"), {0.5f, 0, 150, 40, 260, 96}, "PlayerControls",
                  "Confirm", palette::Mint);
}

// "Delete my times?", asked on a card of its own.
void deleteCard(GameObject *canvas) {
  Node dim = DimmedCard(canvas, "DeleteTimesPanel", tr("player.delete_title"), 560);
  Node card{dim.go->child("Card")};
  Kit::label(card, "Text", tr("player.delete_question"), 32, palette::Night)
      .anchor(0.5f, 1)
      .at(0, -130)
      .size(580, 260);
  Kit::cardButton(card, "DeleteYes", tr("player.delete_yes"), {0.5f, 0, -150, 40, 260, 96},
                  "DeleteTimes", "Yes", palette::Rose);
  // Going back is tied to No, so it can't be taken for a Yes.
  Kit::cardButton(card, "DeleteNo", tr("player.delete_no"), {0.5f, 0, 150, 40, 260, 96},
                  "DeleteTimes", "No", palette::Mint)
      .closesOnBack();
  // The component sits on an object of its own, outside the card it opens. The Ask, Yes and No
  // clicks all reach it by the name "DeleteTimes".
  Kit::object("DeleteTimes").go->AddComponent<DeleteTimes>()->card = dim.go;
}

} // namespace

// BuildHome calls this first and then looks up "RecordsPanel" by name, for its ScaledPanel and
// RecordsBoard, and LeadersTabs by type. Renaming the panel or moving those components breaks that
// wiring.
void BuildRecordsScreen() {
  const Content &content = Content::get();
  Node panel = screen("RecordsCanvas", "RecordsPanel", 1100);
  Node card{panel.go->child("Card")};
  auto *board = panel.go->AddComponent<RecordsBoard>();
  board->levels = content.levels;
  heading(card, "Title", tr("menu.leaders"), -24, 50);
  auto *tabs = leadersTabs(card);
  // This device's records: the "You" tab.
  Node you = Kit::rect(card, "YouView").stretch();
  tabs->youView = you.go;

  // Best challenge times: a column per grid side, a row per mode (mirroring, then not).
  heading(you, "ChallengeCaption", tr("records.challenge_best"), -100, 38);
  constexpr float kColumn = 104, kFirstColumn = -144;
  for (int side = Records::kSmallestSide; side <= Records::kLargestSide; ++side) {
    // The smallest side stands at -144 and each larger one 104 further right: -144, -40, 64 and so
    // on.
    const float x = kFirstColumn + kColumn * static_cast<float>(side - Records::kSmallestSide);
    const std::string n = std::to_string(side);
    Kit::label(you, ("Side" + n + "Caption").c_str(), n + "\u00a0\u00d7\u00a0" + n, 28,
               palette::Ocean)
        .anchor(0.5f, 1)
        .at(x, -150)
        .size(kColumn, 36);
    // Every side adds one label to each of the two lists, so in both the index is the side minus
    // Records::kSmallestSide.
    for (bool mirroring : {true, false}) {
      const std::string name = (mirroring ? "Best" : "BestPlain") + n;
      Node best = Kit::label(you, name.c_str(), "-", 34, palette::Accent).anchor(0.5f, 1);
      best.at(x, mirroring ? -184 : -228).size(kColumn, 46).get<Text>()->bold = true;
      (mirroring ? board->bests : board->plainBests).push_back(best.get<Text>());
    }
  }
  for (bool mirroring : {true, false}) {
    Node row =
        Kit::label(you, mirroring ? "MirroringRow" : "PlainRow",
                   tr(mirroring ? "records.mirroring" : "records.plain"), 24, palette::Night);
    // Uses the same heights as the times, -184 and -228, so caption and values line up. The
    // caption ends at -266 + 70 = -196, exactly where the first column begins.
    row.anchor(0.5f, 1).at(-266, mirroring ? -184 : -228).size(140, 46);
  }

  // The recent wins as bars, oldest on the left; taller is slower.
  Kit::label(you, "ChartCaption", tr("records.last_times"), 32, palette::Night)
      .anchor(0.5f, 1)
      .at(0, -280)
      .size(600, 44);
  Node chart = Kit::panel(you, "AttemptChart", Color::Hex(0x023047, 0.06f)).anchor(0.5f, 1);
  chart.at(0, -326).size(600, 200).rounded(16);
  chart.get<Image>()->raycastTarget = false;
  // A bar this tall, standing 16 above the chart's bottom, ends at 166 and stays inside the
  // chart's 200.
  board->chartHeight = 150;
  board->bar4Color = palette::Ocean;
  board->bar5Color = palette::Accent;
  // Bar k starts at 24 + 28 * k. The twentieth starts at 556 and ends at 576, leaving the same
  // margin of 24 on the right as on the left.
  for (int k = 0; k < 20; ++k) {
    std::string name = "Bar" + std::to_string(k);
    Node bar = Kit::panel(chart, name.c_str(), palette::Ocean).anchor(0, 0);
    // With the pivot in the bottom left corner, a bar given a new height grows upwards from its
    // base and keeps its left edge.
    bar.go->GetComponent<RectTransform>()->pivot = {0, 0};
    bar.at(24.0f + 28 * k, 16).size(20, 6).rounded(4).hidden();
    bar.get<Image>()->raycastTarget = false;
    board->bars.push_back(bar.get<Image>());
  }
  Node top = Kit::label(chart, "ChartTop", "", 24, palette::Night).anchor(1, 1).at(-8, -4);
  top.size(180, 34).get<Text>()->alignment = Text::Align::Right;
  board->chartTop = top.get<Text>();
  board->noAttempts = Kit::label(chart, "NoAttempts", tr("records.no_win"), 32, palette::Ocean)
                          .stretch()
                          .get<Text>();
  // The legend: a swatch of each size's colour.
  for (int i = 0; i < 2; ++i) {
    // Only the middle of a legend entry is chosen here; the swatch stands 70 to its left and the
    // text 10 to its right. The colours repeat bar4Color and bar5Color and must change with them.
    float x = i == 0 ? -150.0f : 110.0f;
    std::string swatch = std::string("Legend") + (i == 0 ? "4" : "5");
    Kit::panel(you, swatch.c_str(), i == 0 ? palette::Ocean : palette::Accent)
        .anchor(0.5f, 1)
        .at(x - 70, -540)
        .size(28, 28)
        .rounded(6)
        .get<Image>()
        ->raycastTarget = false;
    Kit::label(you, (swatch + "Text").c_str(),
               i == 0 ? "3\u00a0\u2013\u00a04" : "5\u00a0\u2013\u00a07", 30, palette::Night)
        .anchor(0.5f, 1)
        .at(x + 10, -532)
        .size(140, 44);
  }

  // The tour: how far, how many times, the stars, and the countries done on the world map.
  heading(you, "TourCaption", tr("records.tour"), -588, 38).at(-110, -588).size(400, 54);
  Node progress = Kit::label(you, "TourProgress", "0 / 50 countries", 52, palette::Accent);
  progress.anchor(0.5f, 1).at(0, -634).size(600, 70).get<Text>()->bold = true;
  board->progress = progress.get<Text>();
  // Needs the board already made, since it fills in its marker list, colours and land.
  worldMap(you, content, *board);
  Kit::image(you, "StarIcon", Sprite::gen("star")).anchor(0.5f, 1).at(212, -726).size(64, 64);
  // The column right of the map, a gap from it and from the card's edge.
  Node stars = Kit::label(you, "StarsTotal", "0 / 150", 28, palette::Night);
  // The column covers 90 to 334, between the map's right edge at -124 + 200 = 76 and the card's
  // edge at 340. The lines below keep the same centre and width.
  stars.anchor(0.5f, 1).at(212, -800).size(244, 50);
  board->stars = stars.get<Text>();
  Node tours = Kit::label(you, "ToursDone", "", 22, palette::Ocean);
  tours.anchor(0.5f, 1).at(212, -852).size(244, 40);
  board->tours = tours.get<Text>();
  Node streak = Kit::label(you, "Streak", "", 24, palette::Night);
  streak.anchor(0.5f, 1).at(212, -892).size(244, 40).get<Text>()->bold = true;
  board->streak = streak.get<Text>();

  // Belongs to the card and not to the You view, so changing tabs does not take it away.
  Node close = Kit::cardButton(card, "RecordsCloseButton", tr("menu.close"),
                               {0.5f, 0, -243, 24, 150, 90}, "RecordsPanel", "HidePanel");
  close.closesOnBack();
  Node{close.go->child("Label")}.get<Text>()->fontSize = 32;
  // Refresh is given before ShowPanel so that the list is up to date when it appears. BuildHome
  // makes that panel only after this screen, so the button refers to it by name. It starts at 90,
  // where the shifted tour caption ends.
  Node countries = Kit::cardButton(you, "CountriesButton", tr("records.countries_button"),
                                   {0.5f, 1, 200, -578, 220, 52}, "CountryRecordsPanel", "Refresh",
                                   palette::Ocean)
                       .onClick("CountryRecordsPanel", "ShowPanel");
  Node{countries.go->child("Label")}.get<Text>()->fontSize = 28;

  // LeadersTabs gets each board twice: the component to work with and its object to show or hide.
  tabs->world = boardView(card, "WorldView", false);
  tabs->worldView = tabs->world->gameObject();
  tabs->today = boardView(card, "TodayView", true);
  tabs->todayView = tabs->today->gameObject();
  tabs->playerControls = playerControls(card);
  // Has to follow playerControls(), which creates the NameEntry fetched here.
  nameCard(GameObject::Find("RecordsCanvas"),
           tabs->playerControls.get()->GetComponent<NameEntry>());
  deleteCard(GameObject::Find("RecordsCanvas"));
}

// The countries done, a page at a time, with their stars and best time, sorted by either.
void BuildCountryRecordsScreen() {
  const Content &content = Content::get();
  Node panel = screen("CountryRecordsCanvas", "CountryRecordsPanel", 1100);
  Node card{panel.go->child("Card")};
  auto *list = panel.go->AddComponent<CountryRecords>();
  // Holds the address of the catalogue, not a list of its own. That works because Content::get()
  // returns an object that lasts as long as the program.
  list->levels = &content.levels;
  list->chosenColor = palette::Accent;
  list->otherColor = palette::Ocean;
  list->chosenRing = palette::Night;
  heading(card, "Title", tr("records.countries_title"), -24, 58);

  Node byTime =
      Kit::cardButton(card, "SortByTime", tr("records.by_time"), {0.5f, 1, -150, -110, 280, 80},
                      "CountryRecordsPanel", "SortByTime");
  Node byStars =
      Kit::cardButton(card, "SortByStars", tr("records.by_stars"), {0.5f, 1, 150, -110, 280, 80},
                      "CountryRecordsPanel", "SortByStars");
  for (Node b : {byTime, byStars})
    Node{b.go->child("Label")}.get<Text>()->fontSize = 34;
  // The images are kept so that the list can mark the chosen order with the colours set above.
  list->byTime = byTime.get<Image>();
  list->byStars = byStars.get<Image>();

  constexpr int kRows = 10;
  // Ten rows of 66 start at -214; the last starts at -808 and ends at -870. The page buttons reach
  // up to 214 from the bottom, which is -886 on this card, so an eleventh row would run into them.
  constexpr float kRowHeight = 66, kTop = -214;
  for (int k = 0; k < kRows; ++k) {
    const std::string name = "CountryRow" + std::to_string(k);
    Node row = Kit::panel(card, name.c_str(), k % 2 ? palette::Card : Color::Hex(0x023047, 0.06f));
    row.anchor(0.5f, 1).at(0, kTop - kRowHeight * k).size(640, kRowHeight - 4).rounded(12);
    row.get<Image>()->raycastTarget = false;
    CountryRecords::Row r;
    Node flag = Kit::image(row, "Flag").anchor(0, 0.5f).at(12, 0).size(60, 40);
    flag.get<Image>()->outline = Color::Hex(0x023047, 0.35f);
    r.flag = flag.get<Image>();
    Node country = Kit::label(row, "Name", "", 28, palette::Night).anchor(0, 0.5f).at(84, 0);
    country.size(300, kRowHeight - 4).get<Text>()->alignment = Text::Align::Left;
    r.name = country.get<Text>();
    // Stars are added from left to right at 392, 432 and 472, so the index follows the order seen.
    // The name ends at 384, just before the first.
    for (int i = 0; i < 3; ++i) {
      const std::string star = "Star" + std::to_string(i + 1);
      Node s = Kit::image(row, star.c_str(), Sprite::gen("star")).anchor(0, 0.5f);
      s.at(392.0f + 40 * i, 0).size(36, 36);
      r.stars.push_back(s.get<Image>());
    }
    Node time = Kit::label(row, "Time", "", 30, palette::Accent).anchor(1, 0.5f).at(-14, 0);
    time.size(130, kRowHeight - 4).get<Text>()->bold = true;
    r.time = time.get<Text>();
    // The row object is kept beside its parts, so a line can be shown or hidden as a whole.
    r.row = row.go;
    list->rows.push_back(r);
  }
  // The object is kept here rather than its Text, since the wording is fixed.
  list->noneYet = Kit::label(card, "NoCountries", tr("records.no_country"), 32, palette::Ocean)
                      .anchor(0.5f, 1)
                      .at(0, -360)
                      .size(600, 60)
                      .go;

  Node previous = Kit::button(card, "PreviousPage", "\u2039", palette::Ocean).anchor(0.5f, 0);
  previous.at(-220, 134).size(120, 80).onClick("CountryRecordsPanel", "PreviousPage");
  Node page = Kit::label(card, "Page", "1 / 1", 32, palette::Night).anchor(0.5f, 0);
  page.at(0, 134).size(240, 80);
  Node next = Kit::button(card, "NextPage", "\u203a", palette::Ocean).anchor(0.5f, 0);
  next.at(220, 134).size(120, 80).onClick("CountryRecordsPanel", "NextPage");
  // Kept as Button, not Image as with the sort buttons, so the list can reach the button itself at
  // either end of the pages.
  list->previous = previous.get<Button>();
  list->next = next.get<Button>();
  list->page = page.get<Text>();

  Kit::cardButton(card, "CountryRecordsCloseButton", tr("menu.close"), {0.5f, 0, 0, 24, 360, 90},
                  "CountryRecordsPanel", "HidePanel")
      .closesOnBack();
}

void BuildAboutScreen() {
  Node panel = screen("AboutCanvas", "AboutPanel", 1100);
  Node card{panel.go->child("Card")};
  heading(card, "Title", tr("about.title"), -28, 58);

  struct Row {
    const char *name;
    Sprite picture;
    const char *message;
  };
  const Row rows[] = {
      {"HowBoard", Sprite::gen("tile", 1), "about.board"},
      {"HowQuiz", Sprite::gen("answer-right"), "about.quiz"},
      {"HowChallenge", Sprite::gen("bulb"), "about.challenge"},
  };
  // Three rows of 166, 172 apart, start at -120, -292 and -464 and end at -630, just above the
  // credits title at -646. A fourth would cover the credits unless they are moved.
  float y = -120;
  for (const Row &r : rows) {
    Node row = Kit::rect(card, r.name).anchor(0.5f, 1).at(0, y).size(620, 166);
    Kit::image(row, "Picture", r.picture).anchor(0, 0.5f).at(10, 0).size(110, 110);
    // The picture covers 10 to 120 of the row's 620 and the text 126 to 616, so the text can't
    // grow wider without touching it.
    Node text =
        Kit::label(row, "Text", tr(r.message), 23, palette::Night).anchor(1, 0.5f).at(-4, 0);
    text.size(490, 166).get<Text>()->alignment = Text::Align::Left;
    y -= 172;
  }

  heading(card, "CreditsTitle", tr("about.credits_title"), -646, 44);
  Node credits = Kit::label(card, "Credits", tr("about.credits"), 23, palette::Night);
  // The credits fill -700 to -930 and the version -940 to -980, with the buttons beginning at
  // -986. Longer credits have no spare room below.
  credits.anchor(0.5f, 1).at(0, -700).size(620, 230);
  Kit::label(card, "Version", tr("about.version", {Arg("version", GameVersion())}), 28,
             palette::Ocean)
      .anchor(0.5f, 1)
      .at(0, -940)
      .size(600, 40);

  Node again =
      Kit::cardButton(card, "TipsAgainButton", tr("about.tips_again"), {0.5f, 0, 150, 24, 320, 90},
                      "TipsAgainButton", "ShowTipsAgain", palette::Ocean);
  // The button's click names the button itself, so this component has to sit on it and the name
  // has to match.
  again.go->AddComponent<TipsReset>();
  Node{again.go->child("Label")}.get<Text>()->fontSize = 34;
  Kit::cardButton(card, "AboutCloseButton", tr("menu.close"), {0.5f, 0, -170, 24, 280, 90},
                  "AboutPanel", "HidePanel")
      .closesOnBack();
}

} // namespace plv

// The Leaders screen and the player's own controls as a player meets them: the tabs, the
// world and daily boards (from a stand-in server that answers inside the test), the name
// card, "Delete my times", the settings' join switch, and why a time was refused, on the win
// card, in the player's language. The real server's side: tests/server/leaders_test.cpp.
#include "home/BoardView.hpp"
#include "leaderboard/RefusalReasons.hpp"
#include "leaderboard/WorldBoards.hpp"
#include "platform/InputFeed.hpp"
#include "platform/MessageCatalogue.hpp"
#include "platform/Notice.hpp"
#include "state/GameState.hpp"
#include "testing/Driver.hpp"

#include "FakeServer.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace plv;
using nlohmann::json;

namespace {

// Looks the line up in the message catalogue, so an expectation names a key and its arguments and
// keeps passing when the wording changes. It passes no language; the French win card test calls
// MessageCatalogue::text itself for that reason.
std::string says(const std::string &key, MessageArgs args = {}) {
  return MessageCatalogue::text(tr(key, std::move(args)));
}

// A board of `players` runners, 00:11 for the first and a second more for each after, with
// the device's player at `you` (0: not on it).
json board(int players, int you) {
  json entries = json::array(), around = json::array();
  // Builds one runner from the rank alone, so an entry and its copy among the neighbours agree:
  // rank 12 gives "00:22" and 22 seconds. The format has no minutes, so ranks above 49 would print
  // "00:60" and up; the boards here stop at 30.
  auto entry = [&](int rank) {
    char time[16];
    std::snprintf(time, sizeof time, "00:%02d", 10 + rank);
    std::string name = rank == you ? "Me Myself" : "Runner " + std::to_string(rank);
    return json{{"rank", rank}, {"name", name}, {"time", time}, {"seconds", 10 + rank}};
  };
  for (int r = 1; r <= players; ++r)
    entries.push_back(entry(r));
  json out{{"board", "4x4"}, {"period", "all"}, {"entries", entries}};
  // With `you` at 0 the reply has no "you" key at all and no entry is called "Me Myself", which is
  // the board of someone who has no time on it.
  if (you) {
    // Two ranks on either side of the player, cut off at the ends of the board: 12 of 30 gives
    // ranks 10 to 14, and 2 of 3 gives ranks 1 to 3.
    for (int r = std::max(1, you - 2); r <= std::min(players, you + 2); ++r) {
      json e = entry(r);
      e["you"] = r == you;
      around.push_back(e);
    }
    out["you"] = {{"rank", you}, {"time", entry(you)["time"]}, {"neighbours", around}};
  }
  return out;
}

// Fixture for the Leaders screen on a simulated device. A test installs its fake server first,
// then calls open(), which leaves the You tab showing, and then taps its way on. Both helpers use
// ASSERT, which needs a void function and on failure leaves only the helper, not the test that
// called it.
class Leaders : public testing::Test {
protected:
  void TearDown() override { Http::use(nullptr); }

  // The home with the Leaders screen open, against `server` (empty: none set), for a player
  // who joined the world boards or not.
  void open(const std::string &server, bool joined = true) {
    game.prefs().setInt("seen", 1);
    // 1 is joined and 2 is declined, the same two values the settings switch stores. The
    // preferences and the server are set before the scene loads, so whatever reads them at load
    // finds them ready.
    game.prefs().setInt("leaderboard_join", joined ? 1 : 2);
    WorldBoards::current().server = server;
    game.load("PlayField");
    game.seconds(1.5f); // the menu glides in
    ASSERT_TRUE(game.tap("LeaderBoardButton"));
    game.step();
  }
  // Taps `name` and lets the replies of the network arrive.
  void tapAndWait(const char *name) {
    ASSERT_TRUE(game.tap(name)) << name;
    // A reply does not show in the same step as the tap that asked for it, so expectations on the
    // result come after these steps.
    game.step(2);
  }
  FakeServer &fake(FakeServer::Answer answer) { return FakeServer::install(std::move(answer)); }

  Driver game;
};

TEST_F(Leaders, WithNoServerTheWorldAndTodayViewsSaySoAndYouShowsTheDevicesRecords) {
  open("");
  EXPECT_TRUE(game.shown("YouView"));
  EXPECT_FALSE(game.shown("WorldView"));
  // Only the first pair spells out its type; the elements after it are built to match, so a new
  // tab can be added as a plain braced pair.
  for (auto [tab, status] : {std::pair{"WorldTab", "BoardStatus"}, {"TodayTab", "DailyStatus"}}) {
    tapAndWait(tab);
    EXPECT_FALSE(game.shown("YouView")) << tab;
    ASSERT_TRUE(game.shown(status)) << tab;
    EXPECT_EQ(game.textOf(status), says("leaders.no_server")) << tab;
  }
  // Nothing to delete from: it says so and asks nothing.
  tapAndWait("DeleteTimesButton");
  EXPECT_FALSE(game.shown("DeleteTimesPanel"));
  EXPECT_EQ(Notice::current(), says("leaders.no_server"));
  tapAndWait("YouTab");
  EXPECT_TRUE(game.shown("YouView"));
  // The player's controls are hidden on the You view. The tests below therefore go to the World
  // tab before they tap the name or delete buttons.
  EXPECT_FALSE(game.shown("PlayerControls"));
}

TEST_F(Leaders, TheWorldBoardShowsTheTopThenThePlayersNeighboursWithThePlayerPickedOut) {
  FakeServer &server = fake([](const HttpRequest &) { return Reply(200, board(30, 12).dump()); });
  // Keeps the reply back until answerHeld(), which gives the test a moment in which the request is
  // out and the loading line can be seen.
  server.holding = true;
  open("http://boards.test");
  ASSERT_TRUE(game.tap("WorldTab"));
  game.step(2);
  EXPECT_EQ(game.textOf("BoardStatus"), says("leaders.loading")) << "a line while waiting";
  EXPECT_FALSE(game.shown("BoardRow0"));
  server.answerHeld();
  game.step(2);
  EXPECT_FALSE(game.shown("BoardStatus"));
  // Just one request so far: opening the screen on the You tab asked for nothing, and the World
  // tab asked once.
  ASSERT_EQ(server.requests.size(), 1u);
  EXPECT_EQ(server.requests[0].url,
            "http://boards.test/v1/boards/4x4?player=" + WorldBoards::playerId() + "&period=all");
  // The top four, a gap, then ranks 10 to 14 round the player's 12.
  const char *ranks[] = {"#1", "#2", "#3", "#4", "\u2026", "#10", "#11", "#12", "#13", "#14"};
  auto *view = game.anyObject("WorldView")->GetComponent<BoardView>();
  // Ten rows: four from the top, one for the gap, five neighbours. The player's row is index 7,
  // that is 4 + 1 + 2, because two neighbours stand above rank 12.
  for (int k = 0; k < 10; ++k) {
    GameObject *row = game.anyObject("WorldView")->child("BoardRow" + std::to_string(k));
    ASSERT_TRUE(row && row->activeInHierarchy()) << k;
    EXPECT_EQ(row->child("Rank")->GetComponent<Text>()->text, ranks[k]) << k;
    const bool mine = k == 7;
    // Comparing two booleans checks both directions at once: row 7 must carry the player's name
    // and colour, and the other nine must not.
    EXPECT_EQ(row->child("Name")->GetComponent<Text>()->text == "Me Myself", mine) << k;
    EXPECT_EQ(row->GetComponent<Image>()->color == view->yourRowColor, mine) << k;
  }
  EXPECT_EQ(game.textOf("YourPlace"),
            says("leaders.your_rank", {Arg("rank", 12), Arg("time", "00:22")}));

  // The switches ask for their board; a late reply of the board left behind is dropped.
  server.holding = false;
  tapAndWait("Board5");
  // The switches add up: the week is asked for on the 5x5 board just chosen, not on the 4x4 the
  // screen began with. One request per switch brings the total from 1 to 3.
  tapAndWait("ThisWeekButton");
  ASSERT_EQ(server.requests.size(), 3u);
  EXPECT_NE(server.requests[2].url.find("/v1/boards/5x5?"), std::string::npos);
  EXPECT_NE(server.requests[2].url.find("period=week"), std::string::npos);
}

TEST_F(Leaders, OfflineRefusedAndNoDailyBoardYetEachHaveTheirLine) {
  struct Case {
    const char *tab;
    int status;
    const char *body, *line;
  };
  // Status 0 stands for a request that got no answer. The last three cases tap the World tab while
  // it is already open, so they also depend on a repeated tap asking the server again and
  // replacing the old line.
  const Case cases[] = {
      {"WorldTab", 0, "", "leaders.offline"},
      {"TodayTab", 404, R"({"error":"the boards are 4x4 and 5x5"})", "leaders.no_daily"},
      {"WorldTab", 503, R"({"error":"the store is not answering"})", "leaders.why_server"},
      {"WorldTab", 429, R"({"error":"too many requests from this address: wait a minute"})",
       "leaders.why_busy"},
      {"WorldTab", 200, R"({"board":"4x4","period":"all","entries":[]})", "leaders.empty"},
  };
  // The answer reads this pointer when a request arrives, so it has to be set before the tap. It
  // may be null during open() because the You view sends nothing.
  const Case *now = nullptr;
  fake([&](const HttpRequest &) { return Reply(now->status, now->body); });
  open("http://boards.test");
  for (const Case &c : cases) {
    now = &c;
    tapAndWait(c.tab);
    // One side is made a std::string so that the characters are compared; two plain `const char *`
    // would compare addresses.
    EXPECT_EQ(game.textOf(c.tab == std::string("TodayTab") ? "DailyStatus" : "BoardStatus"),
              says(c.line))
        << c.line;
  }
}

TEST_F(Leaders, TheDailyBoardShowsItsDayAndGrid) {
  // Starts from the ordinary board and overwrites what differs for a daily one. The heading's grid
  // comes from "size", so 5 must appear as 5 × 5, with no-break spaces that keep it on one line.
  FakeServer &server = fake([](const HttpRequest &) {
    json b = board(3, 2);
    b["board"] = "daily";
    b["day"] = "2026-12-25";
    b["size"] = 5;
    b["period"] = "day";
    return Reply(200, b.dump());
  });
  open("http://boards.test");
  tapAndWait("TodayTab");
  ASSERT_EQ(server.requests.size(), 1u);
  // The daily board is a single day's, so its address carries the player but no period, unlike the
  // world board's.
  EXPECT_EQ(server.requests[0].url,
            "http://boards.test/v1/boards/daily?player=" + WorldBoards::playerId());
  EXPECT_EQ(game.textOf("DailyHeading"),
            says("leaders.daily_heading",
                 {Arg("day", "2026-12-25"), Arg("grid", "5\u00a0\u00d7\u00a05")}));
  EXPECT_EQ(game.textOf("DailyPlace"),
            says("leaders.your_rank", {Arg("rank", 2), Arg("time", "00:12")}));
}

TEST_F(Leaders, ANameIsCheckedOnTheDeviceThenSentAndTheServersAnswerShown) {
  // Captured by reference and returned by copy: assigning to it later in the test changes what the
  // server says to the next request.
  HttpReply answer = Reply(200, R"({"name":"Zoe 7"})");
  FakeServer &server = fake([&](const HttpRequest &) { return answer; });
  open("http://boards.test");
  tapAndWait("WorldTab");
  // The World tab has already made its own request, so the checks below compare with this count
  // rather than with zero.
  const size_t reads = server.requests.size();
  tapAndWait("ChangeNameButton");
  ASSERT_TRUE(game.shown("NamePanel"));
  // Goes through the card's on-screen keys, whose names end in the character they type. Names must
  // be given in capitals and digits; the space has a key of its own.
  auto type = [&](const std::string &keys) {
    for (char c : keys)
      ASSERT_TRUE(game.tap(c == ' ' ? "NameSpace" : std::string("NameKey") + c)) << c;
  };
  // Refused on the device, by the server's own rules: nothing is sent.
  auto clear = [&] {
    for (int k = 0; k < 25; ++k)
      game.tap("NameErase");
  };
  for (auto [keys, why] : {std::pair{"ZO", "player.why_length"}, {"ADMIN", "player.why_taken"}}) {
    clear();
    type(keys);
    tapAndWait("NameOk");
    EXPECT_EQ(game.textOf("NameWhy"), says(why)) << keys;
    EXPECT_EQ(server.requests.size(), reads) << keys;
  }
  clear();
  type("ZOE 7");
  // The underscore is the field's cursor, not part of the name: the request further down sends
  // "Zoe 7" without it.
  EXPECT_EQ(game.textOf("NameField"), "Zoe 7_") << "words start upper case";

  // The server's refusals, each in the player's words; the name stays as it was.
  struct Case {
    HttpReply reply;
    const char *why;
  };
  // A refusal leaves the card open with the name still typed in, which is why each round only
  // presses NameOk again. The preference must stay empty, since the name is kept on the device
  // only once the server has accepted it.
  for (const Case &c :
       {Case{Reply(0, ""), "player.rename_offline"},
        Case{Reply(429, R"({"error":"too many requests from this address: wait a minute"})"),
             "leaders.why_busy"},
        Case{Reply(403, R"({"error":"the secret does not match the player"})"),
             "leaders.why_player"}}) {
    answer = c.reply;
    tapAndWait("NameOk");
    EXPECT_EQ(game.textOf("NameWhy"), says(c.why)) << c.why;
    EXPECT_TRUE(game.shown("NamePanel"));
    EXPECT_EQ(game.prefs().getString("player_name").value_or(""), "");
  }
  answer = Reply(200, R"({"name":"Zoe 7"})");
  tapAndWait("NameOk");
  // The rename has to be the last request recorded, so this also fails if something else is sent
  // straight after it.
  const HttpRequest &put = server.requests.back();
  EXPECT_EQ(put.method, "PUT");
  EXPECT_EQ(put.url, "http://boards.test/v1/players/" + WorldBoards::playerId());
  EXPECT_EQ(json::parse(put.body)["name"], "Zoe 7");
  EXPECT_FALSE(game.shown("NamePanel"));
  EXPECT_EQ(game.textOf("PlayerName"), says("player.name", {Arg("name", "Zoe 7")}));
  EXPECT_EQ(Notice::current(), says("player.renamed", {Arg("name", "Zoe 7")}));
  EXPECT_EQ(game.prefs().getString("player_name").value_or(""), "Zoe 7");
}

// Feeds text and key events instead of taps. The server answers 200 with an empty object, so
// closing the card depends on the status and not on a name in the reply.
TEST_F(Leaders, TheNameCardTakesAKeyboardToo) {
  FakeServer &server = fake([](const HttpRequest &) { return Reply(200, "{}"); });
  open("http://boards.test");
  tapAndWait("WorldTab");
  tapAndWait("ChangeNameButton");
  auto typed = [&](const std::string &t) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = t;
    InputFeed::feed(e);
    game.step();
  };
  auto key = [&](InputKey k) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = k;
    InputFeed::feed(e);
    game.step();
  };
  // Letter case is left alone here, unlike on the on-screen keys, where the same letters would
  // have come out as "Ann".
  typed("ann-Li");
  EXPECT_EQ(game.textOf("NameField"), "ann-Li_") << "as typed";
  // A character outside the allowed set is refused as it is typed: the reason appears and the
  // field keeps what it had.
  typed("\u00e9");
  EXPECT_EQ(game.textOf("NameWhy"), says("player.why_chars"));
  EXPECT_EQ(game.textOf("NameField"), "ann-Li_");
  key(InputKey::Backspace);
  EXPECT_EQ(game.textOf("NameField"), "ann-L_");
  key(InputKey::Enter);
  // key() steps once; this second step gives the reply the same time to arrive as tapAndWait does.
  game.step();
  ASSERT_FALSE(server.requests.empty());
  EXPECT_EQ(server.requests.back().method, "PUT");
  EXPECT_EQ(json::parse(server.requests.back().body)["name"], "ann-L");
  EXPECT_FALSE(game.shown("NamePanel"));
  // Escape is the card's Cancel.
  tapAndWait("ChangeNameButton");
  key(InputKey::Escape);
  EXPECT_FALSE(game.shown("NamePanel"));
}

TEST_F(Leaders, APlayerWhoDidNotJoinSendsNeitherTheirIdNorTheirName) {
  FakeServer &server = fake([](const HttpRequest &) { return Reply(200, board(3, 0).dump()); });
  open("http://boards.test", false);
  tapAndWait("WorldTab");
  ASSERT_EQ(server.requests.size(), 1u);
  // Without consent the board can still be read, but the player parameter is left out of the
  // address altogether.
  EXPECT_EQ(server.requests[0].url, "http://boards.test/v1/boards/4x4?period=all");
  tapAndWait("ChangeNameButton");
  for (const char *key : {"NameKeyA", "NameKeyN", "NameKeyN"})
    ASSERT_TRUE(game.tap(key));
  tapAndWait("NameOk");
  // The single request is still the board read from before. The name is kept on the device and the
  // notice says so, instead of the line for a rename on the server.
  EXPECT_EQ(server.requests.size(), 1u) << "no name went out";
  EXPECT_EQ(Notice::current(), says("player.saved_here"));
  EXPECT_EQ(game.prefs().getString("player_name").value_or(""), "Ann");
}

TEST_F(Leaders, DeleteMyTimesAsksFirstAndSaysHowItWent) {
  struct Case {
    HttpReply reply;
    const char *said;
    bool queueDropped;
  };
  // The waiting queue is emptied only when the server holds nothing of the player any more, either
  // just deleted (200) or never there (404). After a failed or refused request it stays, since the
  // times on the server are untouched.
  const Case cases[] = {
      {Reply(0, ""), "player.delete_offline", false},
      {Reply(403, R"({"error":"the secret does not match the player"})"), "leaders.why_player",
       false},
      {Reply(404, R"({"error":"no such player"})"), "player.nothing_to_delete", true},
      {Reply(200, R"({"deleted":true})"), "player.deleted", true},
  };
  const Case *now = nullptr;
  // Only DELETE gets the case's reply. Board reads keep getting a proper board, so a failing case
  // cannot disturb the view behind the card.
  FakeServer &server = fake([&](const HttpRequest &r) {
    return r.method == "DELETE" ? now->reply : Reply(200, board(3, 0).dump());
  });
  open("http://boards.test");
  tapAndWait("WorldTab");
  // No: nothing is sent.
  tapAndWait("DeleteTimesButton");
  ASSERT_TRUE(game.shown("DeleteTimesPanel"));
  const size_t before = server.requests.size();
  tapAndWait("DeleteNo");
  EXPECT_FALSE(game.shown("DeleteTimesPanel"));
  EXPECT_EQ(server.requests.size(), before);
  for (const Case &c : cases) {
    now = &c;
    // Filled again in each round, because a round that succeeds leaves it as "[]" and the next one
    // would have nothing to lose.
    game.prefs().setString("leaderboard_queue", R"(["a time waiting"])");
    tapAndWait("DeleteTimesButton");
    tapAndWait("DeleteYes");
    EXPECT_FALSE(game.shown("DeleteTimesPanel"));
    EXPECT_EQ(Notice::current(), says(c.said)) << c.said;
    // Searches from the newest request back, as a board read may follow the deletion and the
    // earlier rounds left DELETE requests of their own.
    auto it = std::find_if(server.requests.rbegin(), server.requests.rend(),
                           [](const HttpRequest &r) { return r.method == "DELETE"; });
    ASSERT_NE(it, server.requests.rend());
    EXPECT_EQ(it->url, "http://boards.test/v1/players/" + WorldBoards::playerId());
    // The secret travels in the body, while the address holds only the player's id.
    EXPECT_EQ(json::parse(it->body)["secret"], WorldBoards::playerSecret());
    EXPECT_EQ(game.prefs().getString("leaderboard_queue").value_or("") == "[]", c.queueDropped)
        << c.said;
  }
}

TEST_F(Leaders, TheSettingsSwitchAndTheJoinQuestionSetOneChoiceAndOffSendsNothing) {
  FakeServer &server = fake([](const HttpRequest &) { return Reply(0, ""); });
  // Does not use open(), which would store a choice; here leaderboard_join has to start out unset.
  game.prefs().setInt("seen", 1);
  WorldBoards::current().server = "http://boards.test";
  game.load("PlayField");
  game.seconds(1.5f);
  ASSERT_TRUE(game.tap("SettingsButton"));
  game.step();
  auto label = [&] {
    return game.anyObject("JoinToggle")->child("Label")->GetComponent<Text>()->text;
  };
  EXPECT_EQ(label(), says("player.join_off")) << "off until chosen";
  tapAndWait("JoinToggle");
  EXPECT_EQ(label(), says("player.join_on"));
  EXPECT_EQ(game.prefs().getInt("leaderboard_join").value_or(0), 1);
  tapAndWait("JoinToggle");
  EXPECT_EQ(label(), says("player.join_off"));
  // Off is stored as 2 rather than removed. An unset choice also reads as off on the switch, but 2
  // records that the player has answered, so the challenge must not put the question again.
  EXPECT_EQ(game.prefs().getInt("leaderboard_join").value_or(0), 2);

  // Off: the challenge neither asks again nor sends, not even what waits in the queue.
  game.prefs().setString("leaderboard_queue", R"(["{\"recording\":{\"attempt\":\"x\"}}"])");
  game.load("Challenge");
  game.seconds(1);
  EXPECT_FALSE(game.shown("JoinPanel"));
  // Covers the whole test: switching on for a moment sent nothing either.
  EXPECT_TRUE(server.requests.empty());
}

TEST_F(Leaders, ATimeThatFoundNoServerGoesAgainAtEachReturnHomeAndOnlyOnce) {
  bool reachable = false;
  FakeServer &server = fake([&](const HttpRequest &) {
    return reachable ? Reply(200, R"({"verified":true,"board":"4x4","time":"00:12","rank":3})")
                     : Reply(0, "");
  });
  // The queue is a JSON array of strings, each holding a JSON text of its own, so this stays a
  // string and dump() escapes it.
  const std::string waiting = R"({"recording":{"attempt":"x"}})";
  game.prefs().setString("leaderboard_queue", json::array({waiting}).dump());
  game.prefs().setInt("seen", 1);
  game.prefs().setInt("leaderboard_join", 1);
  WorldBoards::current().server = "http://boards.test";
  auto home = [&] {
    game.load("PlayField");
    game.step(2);
  };
  // Counts only the finish requests of the queued attempt "x", so other traffic from the home
  // screen cannot upset the numbers: 1 after the offline visit, 2 once the server is reachable,
  // and still 2 after a third visit.
  auto finishes = [&] {
    return std::count_if(server.requests.begin(), server.requests.end(), [](const HttpRequest &r) {
      return r.url == "http://boards.test/v1/attempts/x/finish";
    });
  };
  home(); // still offline: it goes back to wait
  EXPECT_EQ(finishes(), 1);
  EXPECT_EQ(game.prefs().getString("leaderboard_queue").value_or(""),
            json::array({waiting}).dump());
  reachable = true;
  home();
  EXPECT_EQ(finishes(), 2);
  EXPECT_EQ(game.prefs().getString("leaderboard_queue").value_or(""), "[]");
  home(); // nothing left to send
  EXPECT_EQ(finishes(), 2);
}

// Stands outside the fixture because it needs a Driver in French, so it sets up the server and
// takes it away itself. The fake hands out an attempt for any request except the finish, which it
// refuses with 422.
TEST(WinCard, ARefusedTimeSaysWhyInThePlayersLanguage) {
  Driver game({}, "fr");
  game.prefs().setInt("leaderboard_join", 1);
  WorldBoards::current().server = "http://boards.test";
  FakeServer::install([](const HttpRequest &r) {
    if (r.url.find("/finish") != std::string::npos)
      return Reply(422, R"({"error":"the time does not match the replay"})");
    return Reply(200, R"({"attempt":"0123456789abcdef0123456789abcdef","seed":"5","size":4})");
  });
  game.load("Challenge");
  game.step(3);
  // The tiles are named after their numbers, so tapping from the next number up to, but not
  // including, the win number plays the whole challenge in order.
  for (int n = GameState::current().challengeNextNumber;
       n < GameState::current().challengeWinNumber; ++n) {
    ASSERT_TRUE(game.tap(std::to_string(n))) << n;
    game.seconds(0.25f);
  }
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("WinPanel"); }, 120));
  // The panel can appear before the server has replied; these steps let the refusal reach the
  // note.
  game.step(2);
  EXPECT_EQ(game.textOf("WorldNote"), MessageCatalogue::text(tr("leaders.why_time"), "fr"));
  Http::use(nullptr);
}

TEST(WinCard, EachRefusalReasonHasItsLineAndAnUnknownOneTheGenericLine) {
  Driver game; // the catalogue
  struct Case {
    const char *reason, *key;
  };
  for (const Case &c :
       {Case{"the attempt was already used", "leaders.why_used"},
        Case{"the recording is longer than the time since the attempt began", "leaders.why_clock"},
        Case{"the replay does not win: the taps are not those of a won attempt",
             "leaders.why_taps"},
        Case{"a reason of a newer server", "leaderboard.refused"}}) {
    // The second argument is what comes back for a reason the table does not know, as the last
    // case shows, so a newer server cannot leave the card without a line.
    EXPECT_EQ(RefusalKey(c.reason, "leaderboard.refused"), c.key) << c.reason;
    for (const char *language : {"en", "fr", "es"})
      EXPECT_NE(MessageCatalogue::text(tr(c.key), language), c.key) << language;
  }
}

} // namespace

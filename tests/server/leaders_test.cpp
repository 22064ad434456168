// The Leaders screen against a real plovrantis-server on 127.0.0.1, through the player's taps:
// the World view shows the player's verified time and rank, a new name reaches the server and
// the board, and "Delete my times" takes the times off it.
#include "ServerUnderTest.hpp"
#include "home/BoardView.hpp"
#include "leaderboard/WorldBoards.hpp"
#include "platform/MessageCatalogue.hpp"
#include "platform/Notice.hpp"
#include "platform/net/HttpClient.hpp"
#include "testing/Driver.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using namespace plv;
using namespace plv::boards;

namespace {

std::string says(const std::string &key, MessageArgs args = {}) {
  return MessageCatalogue::text(tr(key, std::move(args)));
}

// Steps frames, in real time, until the condition holds: the replies come from another process.
template <class F> bool waitFor(Driver &game, F &&condition, double seconds = 15) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (condition())
      return true;
    game.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return condition();
}

// An attempt on the 4 x 4 board (the server picks the size: ask until it is that one).
Attempt fourByFour(Server &server, const Player &p) {
  for (int tries = 0; tries < 40; ++tries)
    if (Attempt a = server.attempt(p); a.size == 4)
      return a;
  ADD_FAILURE() << "no 4x4 attempt handed out";
  return {};
}

std::vector<std::string> namesOn4x4(Server &server) {
  std::vector<std::string> out;
  const json board = server.board(4);
  for (const auto &e : board["entries"])
    out.push_back(e["name"]);
  return out;
}

struct Network {
  Network() { Http::use(std::make_unique<HttpClient>()); }
  ~Network() { Http::use(nullptr); }
};

} // namespace

TEST(LeadersScreen, ShowsTheVerifiedTimeAndRankTakesANewNameAndDeletesTheTimes) {
  std::string dir = MakeTempDir("plovrantis-leaders");
  Server server("sqlite:" + dir + "/boards.db");
  // The device's player (faster) and a rival, both on the 4 x 4 board.
  const Player me{std::string(32, 'a'), std::string(32, 'b'), "Quick Fox"};
  const Player rival = NewPlayer(1);
  Attempt mine = fourByFour(server, me), theirs = fourByFour(server, rival);
  AttemptRecording myRun = PlayVerifiedAttempt(mine.id, mine.seed, 4, 8);
  AttemptRecording theirRun = PlayVerifiedAttempt(theirs.id, theirs.seed, 4, 20);
  LetTheClockRun({myRun, theirRun});
  auto verdict = server.finish(me, myRun);
  ASSERT_TRUE(verdict && verdict->status == 200) << ErrorOf(verdict);
  const std::string myTime = json::parse(verdict->body)["time"];
  ASSERT_TRUE(server.finish(rival, theirRun));

  Driver game;
  Network network;
  game.prefs().setInt("seen", 1);
  game.prefs().setInt("leaderboard_join", 1);
  game.prefs().setString("player_id", me.id);
  game.prefs().setString("player_secret", me.secret);
  WorldBoards::current().server = server.url();
  game.load("PlayField");
  game.seconds(1.5f);
  ASSERT_TRUE(game.tap("LeaderBoardButton"));
  game.step();
  auto *view = game.anyObject("WorldView")->GetComponent<BoardView>();
  auto row = [&](int k, const char *part) {
    return game.anyObject("WorldView")
        ->child("BoardRow" + std::to_string(k))
        ->child(part)
        ->GetComponent<Text>()
        ->text;
  };
  auto shownBoard = [&] {
    return !game.shown("BoardStatus") && game.shown("BoardRow0") && game.shown("YourPlace");
  };

  // The World view: the player first, picked out, then the rival.
  ASSERT_TRUE(game.tap("WorldTab"));
  ASSERT_TRUE(waitFor(game, shownBoard)) << game.textOf("BoardStatus");
  EXPECT_EQ(row(0, "Name"), "Quick Fox");
  EXPECT_EQ(row(0, "Time"), myTime);
  EXPECT_EQ(row(0, "Rank"), "#1");
  EXPECT_EQ(game.object("BoardRow0")->GetComponent<Image>()->color, view->yourRowColor);
  EXPECT_EQ(row(1, "Name"), "Runner 1");
  EXPECT_NE(game.object("BoardRow1")->GetComponent<Image>()->color, view->yourRowColor);
  EXPECT_EQ(game.textOf("YourPlace"),
            says("leaders.your_rank", {Arg("rank", 1), Arg("time", myTime)}));

  // Today's board: its day and grid, no time on it yet.
  ASSERT_TRUE(game.tap("TodayTab"));
  ASSERT_TRUE(waitFor(game, [&] { return game.textOf("DailyStatus") != says("leaders.loading"); }));
  EXPECT_EQ(game.textOf("DailyStatus"), says("leaders.empty"));
  const std::string today = DayFromToday(0);
  const std::string side = std::to_string(DailyBoard::of(today)->size);
  EXPECT_EQ(game.textOf("DailyHeading"),
            says("leaders.daily_heading",
                 {Arg("day", today), Arg("grid", side + "\u00a0\u00d7\u00a0" + side)}));

  // A new name, typed on the card's keys, reaches the server and the board.
  ASSERT_TRUE(game.tap("WorldTab"));
  ASSERT_TRUE(waitFor(game, shownBoard));
  ASSERT_TRUE(game.tap("ChangeNameButton"));
  for (int k = 0; k < 25; ++k)
    game.tap("NameErase");
  for (const char *key : {"NameKeyZ", "NameKeyO", "NameKeyE", "NameSpace", "NameKey7"})
    ASSERT_TRUE(game.tap(key)) << key;
  ASSERT_TRUE(game.tap("NameOk"));
  ASSERT_TRUE(waitFor(game, [&] { return !game.shown("NamePanel"); })) << game.textOf("NameWhy");
  EXPECT_EQ(Notice::current(), says("player.renamed", {Arg("name", "Zoe 7")}));
  EXPECT_EQ(namesOn4x4(server), (std::vector<std::string>{"Zoe 7", "Runner 1"}));
  ASSERT_TRUE(game.tap("WorldTab"));
  ASSERT_TRUE(waitFor(game, [&] { return shownBoard() && row(0, "Name") == "Zoe 7"; }));

  // "Delete my times": asked, then gone from the server and from the board on show.
  ASSERT_TRUE(game.tap("DeleteTimesButton"));
  ASSERT_TRUE(game.shown("DeleteTimesPanel"));
  ASSERT_TRUE(game.tap("DeleteYes"));
  ASSERT_TRUE(waitFor(game, [&] { return Notice::current() == says("player.deleted"); }))
      << Notice::current();
  EXPECT_EQ(namesOn4x4(server), std::vector<std::string>{"Runner 1"});
  ASSERT_TRUE(waitFor(
      game, [&] { return shownBoard() && game.textOf("YourPlace") == says("leaders.no_rank"); }));
  EXPECT_EQ(row(0, "Name"), "Runner 1");
  EXPECT_NE(game.object("BoardRow0")->GetComponent<Image>()->color, view->yourRowColor);
  std::filesystem::remove_all(dir);
}

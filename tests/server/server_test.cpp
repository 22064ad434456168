// The leaderboard server as players meet it: the game plays a verified challenge against it,
// forged recordings and reused attempts are refused and stay off the boards, a kill -9 loses
// no acknowledged time. Every test runs on SQLite and on a PostgreSQL cluster of its own.
#include "ServerProcess.hpp"
#include "ServerUnderTest.hpp"
#include "leaderboard/AttemptRecording.hpp"
#include "leaderboard/DailyBoard.hpp"
#include "leaderboard/WorldBoards.hpp"
#include "platform/Format.hpp"
#include "platform/Http.hpp"
#include "platform/InputFeed.hpp"
#include "platform/MessageCatalogue.hpp"
#include "platform/net/HttpClient.hpp"
#include "state/GameState.hpp"
#include "testing/AttemptPlayer.hpp"
#include "testing/Driver.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>

using namespace plv;
using nlohmann::json;
using namespace plv::boards;

namespace {

std::unique_ptr<PostgresCluster> &cluster() {
  static std::unique_ptr<PostgresCluster> c;
  return c;
}

class BoardsServer : public testing::TestWithParam<std::string> {
protected:
  static void SetUpTestSuite() {
    if (!cluster())
      cluster() = std::make_unique<PostgresCluster>();
  }
  static void TearDownTestSuite() { cluster().reset(); }
  void SetUp() override {
    StartClearOfMidnight();
    if (GetParam() == "sqlite") {
      dir_ = MakeTempDir("plovrantis-boards");
      db_ = "sqlite:" + dir_ + "/boards.db";
    } else {
      db_ = cluster()->freshDatabase();
    }
  }
  void TearDown() override {
    if (!dir_.empty())
      std::filesystem::remove_all(dir_);
  }
  std::string dir_, db_;
};

TEST_P(BoardsServer, GamePlaysAVerifiedChallengeAndSeesItsRank) {
  Server server(db_);
  std::string data = MakeTempDir("plovrantis-player");
  ChildProcess game({PLV_GAME_EXE, "--headless", "--scene", "Challenge", "--autoplay", "--trace",
                     "--seed", "5", "--data-dir", data, "--leaderboard", server.url(), "--frames",
                     "4000"});
  auto line = game.lineWith("leaderboard ", 90);
  // Past the join and the attempt handed out, to the verdict.
  while (line && (line->find("leaderboard joined") != std::string::npos ||
                  line->find("leaderboard attempt") != std::string::npos))
    line = game.lineWith("leaderboard ", 90);
  ASSERT_TRUE(line) << game.output();
  // It would play on: another attempt, another time.
  game.signal(SIGKILL);
  game.wait(10);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(*line, m,
                                std::regex("leaderboard verified ([45])x[45] (\\d\\d:\\d\\d) "
                                           "rank 1$")))
      << *line;
  json board = server.board(std::stoi(m[1]));
  ASSERT_EQ(board["entries"].size(), 1u) << board.dump();
  EXPECT_EQ(board["entries"][0]["rank"], 1);
  EXPECT_EQ(board["entries"][0]["time"], m[2].str());
  EXPECT_EQ(board["entries"][0]["name"].get<std::string>().rfind("Player ", 0), 0u);
  // Today's and this week's boards hold it too.
  EXPECT_EQ(server.board(std::stoi(m[1]), "?period=today")["entries"].size(), 1u);
  EXPECT_EQ(server.board(std::stoi(m[1]), "?period=week")["entries"].size(), 1u);
  std::filesystem::remove_all(data);
}

// The server goes away between handing out the attempt and its end: the game says so, keeps
// the recording, and sends it once the server is back, once.
TEST_P(BoardsServer, ATimeFinishedWhileTheServerIsDownIsSentOnceItIsBack) {
  Server server(db_);
  std::string data = MakeTempDir("plovrantis-player");
  ChildProcess game({PLV_GAME_EXE, "--headless", "--scene", "Challenge", "--autoplay", "--trace",
                     "--seed", "5", "--data-dir", data, "--leaderboard", server.url(), "--frames",
                     "20000"});
  ASSERT_TRUE(game.lineWith("leaderboard attempt", 60)) << game.output();
  server.kill9();
  ASSERT_TRUE(game.lineWith("the time waits to be sent", 90)) << game.output();
  server.start();
  ASSERT_TRUE(game.lineWith("leaderboard verified", 120)) << game.output();
  game.signal(SIGKILL);
  game.wait(10);
  EXPECT_EQ(game.output().find("already used"), std::string::npos) << game.output();
  EXPECT_EQ(server.names().size(), 1u);
  std::filesystem::remove_all(data);
}

TEST_P(BoardsServer, ForgeriesAndReusedAttemptsAreRefusedAndOnNoBoard) {
  Server server(db_);
  Player honest = NewPlayer(1);
  Attempt genuine = server.attempt(honest);
  AttemptRecording real = Play(genuine);

  struct Forgery {
    const char *what;
    std::function<void(AttemptRecording &)> edit;
    const char *reason;
  };
  const Forgery forgeries[] = {
      {"a faster time", [](AttemptRecording &r) { r.seconds -= 1; }, "time does not match"},
      {"taps reordered",
       [](AttemptRecording &r) {
         // The first two presses change places: the second number is tapped first.
         std::vector<std::vector<std::string>> lines;
         std::istringstream in(r.input);
         for (std::string l; std::getline(in, l);) {
           std::istringstream words(l);
           lines.emplace_back();
           for (std::string w; words >> w;)
             lines.back().push_back(w);
         }
         for (int i : {0, 1})
           for (int c : {2, 3})
             std::swap(lines[static_cast<size_t>(i)][static_cast<size_t>(c)],
                       lines[static_cast<size_t>(i + 2)][static_cast<size_t>(c)]);
         r.input.clear();
         for (const auto &l : lines)
           r.input += l[0] + " " + l[1] + " " + l[2] + " " + l[3] + "\n";
       },
       "does not win"},
      {"another seed", [](AttemptRecording &r) { r.seed += 1; }, "seed is not the attempt's"},
      {"a frame no screen shows", [](AttemptRecording &r) { r.frames[3] = 2.5f; }, "frame time"},
      {"a negative frame", [](AttemptRecording &r) { r.frames[5] = -0.01f; }, "frame time"},
      {"too long a recording", [](AttemptRecording &r) { r.frames.resize(100000, 0.0f); },
       "too long"},
      {"a button pressed by name",
       [](AttemptRecording &r) { r.input = "1 press PlayAgainButton\n" + r.input; },
       "more than taps"},
  };
  // Each forgery spends an attempt of its own, with the genuine taps of that attempt's board.
  std::vector<std::pair<const Forgery *, AttemptRecording>> forged;
  Player forger = NewPlayer(2);
  for (const Forgery &f : forgeries) {
    Attempt a = server.attempt(forger);
    AttemptRecording r = Play(a);
    f.edit(r);
    forged.emplace_back(&f, r);
  }
  // Played faster than the server's clock ran: sent at once.
  Attempt hasty = server.attempt(forger);
  AttemptRecording quick = Play(hasty);
  auto r = server.finish(forger, quick);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 422);
  EXPECT_NE(ErrorOf(r).find("longer than the time since the attempt began"), std::string::npos)
      << ErrorOf(r);

  std::vector<AttemptRecording> all{real};
  for (auto &[f, rec] : forged)
    all.push_back(rec);
  LetTheClockRun(all);
  for (auto &[f, rec] : forged) {
    auto res = server.finish(forger, rec);
    ASSERT_TRUE(res) << f->what;
    EXPECT_EQ(res->status / 100, 4) << f->what;
    EXPECT_NE(ErrorOf(res).find(f->reason), std::string::npos) << f->what << ": " << ErrorOf(res);
  }
  // Another player's attempt, and a secret that is not the player's.
  EXPECT_EQ(server.finish(forger, real)->status, 403);
  Player impostor = honest;
  impostor.secret = forger.secret;
  EXPECT_EQ(server.finish(impostor, real)->status, 403);

  auto first = server.finish(honest, real);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->status, 200) << first->body;
  EXPECT_EQ(json::parse(first->body)["rank"], 1);
  auto again = server.finish(honest, real);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 409);
  EXPECT_NE(ErrorOf(again).find("already used"), std::string::npos);

  // Only the honest time is on any board, and only once.
  EXPECT_EQ(server.names(), std::vector<std::string>{honest.name});
  json metrics;
  auto m = server.get("/metrics");
  ASSERT_TRUE(m);
  EXPECT_NE(m->body.find("plovrantis_verifications_total{result=\"verified\"} 1"),
            std::string::npos);
  EXPECT_NE(m->body.find("plovrantis_request_seconds_bucket{route=\"finish\""), std::string::npos);
}

TEST_P(BoardsServer, KilledServerKeepsEveryAcknowledgedTime) {
  Server server(db_);
  constexpr int kPlayers = 12;
  std::vector<Player> players;
  std::vector<AttemptRecording> recordings;
  for (int i = 0; i < kPlayers; ++i) {
    players.push_back(NewPlayer(100 + i));
    recordings.push_back(Play(server.attempt(players.back())));
  }
  LetTheClockRun(recordings);
  std::vector<std::string> acknowledged;
  std::atomic<int> answered{0};
  std::thread sender([&] {
    for (int i = 0; i < kPlayers; ++i) {
      auto r = server.finish(players[static_cast<size_t>(i)], recordings[static_cast<size_t>(i)]);
      if (!r)
        break; // the server is gone
      if (r->status == 200)
        acknowledged.push_back(players[static_cast<size_t>(i)].name);
      ++answered;
    }
  });
  while (answered < kPlayers / 2)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  server.kill9();
  sender.join();
  ASSERT_GE(acknowledged.size(), static_cast<size_t>(kPlayers / 2));

  server.start();
  std::vector<std::string> listed = server.names();
  for (const std::string &name : acknowledged)
    EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
  // And a clean stop on SIGTERM.
  EXPECT_EQ(server.terminate(), 0);
}

TEST_P(BoardsServer, HostileRequestsGetAReasonAndNamesAreChecked) {
  Server server(db_);
  Player p = NewPlayer(7);
  struct Case {
    const char *what;
    std::string path;
    std::string body;
    int status;
  };
  const Case cases[] = {
      {"not JSON", "/v1/attempts", "{nope", 400},
      {"no secret", "/v1/attempts", json{{"player", p.id}, {"name", "Ann"}}.dump(), 400},
      {"a name that passes for staff", "/v1/attempts",
       json{{"player", p.id}, {"secret", p.secret}, {"name", "Ad-Min"}}.dump(), 400},
      {"a name too short", "/v1/attempts",
       json{{"player", p.id}, {"secret", p.secret}, {"name", " a "}}.dump(), 400},
      {"a name with markup", "/v1/attempts",
       json{{"player", p.id}, {"secret", p.secret}, {"name", "<b>Ann</b>"}}.dump(), 400},
      {"SQL in the id", "/v1/attempts",
       json{{"player", "' OR 1=1 --"}, {"secret", p.secret}, {"name", "Ann"}}.dump(), 400},
      {"an unknown attempt", "/v1/attempts/" + std::string(32, 'a') + "/finish",
       json{{"player", p.id}, {"secret", p.secret}, {"recording", json::object()}}.dump(), 404},
      {"a body too large", "/v1/attempts", std::string(3 * 1024 * 1024, ' '), 413},
  };
  for (const Case &c : cases) {
    auto r = server.client().Post(c.path.c_str(), c.body, "application/json");
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(r->status, c.status) << c.what << ": " << r->body;
    EXPECT_FALSE(ErrorOf(r).empty()) << c.what;
  }
  EXPECT_EQ(server.get("/v1/boards/6x6")->status, 404);
  EXPECT_EQ(server.get("/v1/boards/4x4?period=year")->status, 400);
  EXPECT_EQ(server.get("/healthz")->body, "ok\n");

  // A name normalised, changed, and the player deleted with every time.
  Attempt a = server.attempt({p.id, p.secret, "  Ann   Lee "});
  AttemptRecording r = Play(a);
  LetTheClockRun({r});
  ASSERT_EQ(server.finish(p, r)->status, 200);
  EXPECT_EQ(server.names(), std::vector<std::string>{"Ann Lee"});
  auto renamed =
      server.client().Put(("/v1/players/" + p.id).c_str(),
                          json{{"secret", p.secret}, {"name", "Ann L"}}.dump(), "application/json");
  ASSERT_EQ(renamed->status, 200);
  EXPECT_EQ(server.names(), std::vector<std::string>{"Ann L"});
  json you = server.board(a.size, "?player=" + p.id)["you"];
  EXPECT_EQ(you["rank"], 1);
  EXPECT_EQ(you["neighbours"].size(), 1u);
  auto wrong =
      server.client().Delete(("/v1/players/" + p.id).c_str(),
                             json{{"secret", std::string(32, '0')}}.dump(), "application/json");
  EXPECT_EQ(wrong->status, 403);
  auto gone = server.client().Delete(("/v1/players/" + p.id).c_str(),
                                     json{{"secret", p.secret}}.dump(), "application/json");
  EXPECT_EQ(gone->status, 200);
  EXPECT_TRUE(server.names().empty());
}

// The game's --replay plays a recording again with the desktop build's own code, as the server
// does: the recording of an attempt won in this process ends there exactly as it ended here,
// and an edited one does not win. (The browser's recordings meet it in
// tests/web/verified_test.mjs.)
TEST(DesktopReplay, ARecordingEndsAsItWasPlayedAndAnEditedOneIsRefused) {
  std::string endState;
  AttemptRecording played = PlayVerifiedAttempt("replayed", 0x5eedull, 4, 8, &endState);
  ASSERT_FALSE(played.frames.empty());
  ASSERT_EQ(endState.rfind("4x4 board ", 0), 0u) << endState;
  std::string dir = MakeTempDir("plovrantis-replay");
  struct Case {
    const char *what;
    std::function<void(AttemptRecording &)> edit;
    std::string said; // the first line
    int code;
  };
  const std::string time = MinutesSeconds(played.seconds);
  const Case cases[] = {
      {"as played", [](AttemptRecording &) {}, "replay verified 4x4 " + time, 0},
      {"a faster time", [](AttemptRecording &r) { r.seconds -= 1; },
       "replay refused the time does not match the replay", 1},
      {"another seed", [](AttemptRecording &r) { r.seed += 1; },
       "replay refused the replay does not win: the taps are not those of a won attempt", 1},
  };
  for (const Case &c : cases) {
    AttemptRecording r = played;
    c.edit(r);
    std::string file = dir + "/recording.json";
    std::ofstream(file) << r.toJson();
    ChildProcess game({PLV_GAME_EXE, "--replay", file, "--content", PLV_CONTENT_DIR});
    auto first = game.lineWith("replay ", 60);
    ASSERT_TRUE(first) << c.what << ": " << game.output();
    EXPECT_EQ(*first, c.said) << c.what;
    if (c.code == 0) {
      auto end = game.lineWith("attempt ", 10);
      ASSERT_TRUE(end) << game.output();
      EXPECT_EQ(*end, "attempt " + endState);
    }
    EXPECT_EQ(game.wait(30), c.code) << c.what;
  }
  std::filesystem::remove_all(dir);
}

// The day's board: every player's daily attempt is the date's seed and side; a player's first
// finished one goes on the day's board, a later one is verified practice; none of them goes
// on the size boards.
TEST_P(BoardsServer, DailyAttemptsAreTheDatesBoardAndOnlyTheFirstOfTheDayCounts) {
  Server server(db_);
  const DailyBoard today = *DailyBoard::of(DayFromToday(0));
  Player ann = NewPlayer(21), bob = NewPlayer(22);
  Attempt first = server.attempt(ann, true);
  Attempt second = server.attempt(ann, true);
  Attempt bobs = server.attempt(bob, true);
  for (const Attempt &a : {first, second, bobs}) {
    EXPECT_EQ(a.daily, today.day);
    EXPECT_EQ(a.seed, today.seed);
    EXPECT_EQ(a.size, today.size);
  }
  EXPECT_NE(first.id, second.id);
  AttemptRecording annFirst = Play(first, 12), annSecond = Play(second, 4), bobsRec = Play(bobs, 8);
  LetTheClockRun({annFirst, annSecond, bobsRec});

  // A daily attempt's recording must say its day.
  Attempt spare = server.attempt(ann, true);
  AttemptRecording spareRec = Play(spare);
  spareRec.daily.clear();
  LetTheClockRun({spareRec});
  auto refused = server.finish(ann, spareRec);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 422);
  EXPECT_NE(ErrorOf(refused).find("day is not the attempt's"), std::string::npos)
      << ErrorOf(refused);

  struct Finish {
    const Player *player;
    const AttemptRecording *recording;
    bool counted;
    int rank;
  };
  // Ann's slow first counts; her faster second is practice and leaves her where she was; Bob,
  // between the two, is first.
  for (const Finish &f : {Finish{&ann, &annFirst, true, 1}, Finish{&ann, &annSecond, false, 1},
                          Finish{&bob, &bobsRec, true, 1}}) {
    auto r = server.finish(*f.player, *f.recording);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    json j = json::parse(r->body);
    EXPECT_EQ(j["daily"], today.day);
    EXPECT_EQ(j["counted"], f.counted) << f.player->name;
    EXPECT_EQ(j["rank"], f.rank) << f.player->name;
    EXPECT_EQ(j["board"], std::to_string(today.size) + "x" + std::to_string(today.size));
  }
  json board = server.daily("?player=" + ann.id);
  EXPECT_EQ(board["board"], "daily");
  EXPECT_EQ(board["day"], today.day);
  EXPECT_EQ(board["size"], today.size);
  EXPECT_EQ(board["period"], "day");
  ASSERT_EQ(board["entries"].size(), 2u) << board.dump();
  EXPECT_EQ(board["entries"][0]["name"], bob.name);
  EXPECT_EQ(board["entries"][0]["rank"], 1);
  EXPECT_EQ(board["entries"][1]["name"], ann.name);
  EXPECT_EQ(board["entries"][1]["rank"], 2);
  EXPECT_EQ(board["entries"][1]["seconds"], annFirst.seconds);
  EXPECT_EQ(board["you"]["rank"], 2);
  EXPECT_EQ(board["you"]["neighbours"].size(), 2u);
  // The same board by its day; none on the day before; no daily time on the size boards.
  EXPECT_EQ(server.daily("?day=" + today.day)["entries"], board["entries"]);
  EXPECT_TRUE(server.daily("?day=" + DayFromToday(-1))["entries"].empty());
  EXPECT_TRUE(server.names().empty());
}

// Offline, the day's board follows from the date and no attempt is handed out: the server
// takes such a recording for today or yesterday only, once per player and day, each id once,
// verified by its replay; it counts only as the player's first of that day.
TEST_P(BoardsServer, AnOfflineDailyIsTakenForTodayOrYesterdayOncePerPlayerAndDay) {
  Server server(db_);
  Player never = NewPlayer(31); // never met the server before
  Player online = NewPlayer(32), forger = NewPlayer(33);
  AttemptRecording today = Play(OfflineDaily(DayFromToday(0), 1));
  AttemptRecording yesterday = Play(OfflineDaily(DayFromToday(-1), 2));
  AttemptRecording again = Play(OfflineDaily(DayFromToday(0), 3));
  AttemptRecording old = Play(OfflineDaily(DayFromToday(-2), 4));
  AttemptRecording ahead = Play(OfflineDaily(DayFromToday(1), 5));
  AttemptRecording wrongSeed = today;
  wrongSeed.attempt = OfflineDaily(DayFromToday(0), 6).id;
  wrongSeed.seed += 1;

  auto r = server.finishOffline(never, today);
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200) << r->body;
  EXPECT_EQ(json::parse(r->body)["counted"], true);
  EXPECT_EQ(json::parse(r->body)["rank"], 1);
  EXPECT_EQ(server.finishOffline(never, yesterday)->status, 200);

  struct Case {
    const char *what;
    const Player *player;
    const AttemptRecording *recording;
    int status;
    const char *reason;
  };
  const Case cases[] = {
      {"the same recording again", &never, &today, 409, "already used"},
      {"another of the same day", &never, &again, 409, "already sent"},
      {"two days ago", &never, &old, 422, "today or yesterday"},
      {"tomorrow", &never, &ahead, 422, "today or yesterday"},
      {"another seed", &forger, &wrongSeed, 422, "seed is not the attempt's"},
  };
  for (const Case &c : cases) {
    auto res = server.finishOffline(*c.player, *c.recording);
    ASSERT_TRUE(res) << c.what;
    EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
    EXPECT_NE(ErrorOf(res).find(c.reason), std::string::npos) << c.what << ": " << ErrorOf(res);
  }
  // After a daily that counted online, an offline one of the same day is practice.
  Attempt first = server.attempt(online, true);
  AttemptRecording firstRec = Play(first);
  LetTheClockRun({firstRec});
  ASSERT_EQ(server.finish(online, firstRec)->status, 200);
  auto late = server.finishOffline(online, again);
  ASSERT_TRUE(late);
  ASSERT_EQ(late->status, 200) << late->body;
  EXPECT_EQ(json::parse(late->body)["counted"], false);

  json board = server.daily();
  ASSERT_EQ(board["entries"].size(), 2u) << board.dump();
  EXPECT_EQ(server.daily("?day=" + DayFromToday(-1))["entries"].size(), 1u);
}

TEST_P(BoardsServer, ABadDayOrDailyFlagIsRefusedWithAReason) {
  Server server(db_);
  for (const std::string &day :
       {std::string("2026-13-01"), std::string("tomorrow"), std::string("2026-02-30"),
        std::string("2000-01-01"), DayFromToday(5), DayFromToday(-400),
        std::string("2026-01-01%27%20OR%201=1"), std::string(40, '9')}) {
    auto r = server.get("/v1/boards/daily?day=" + day);
    ASSERT_TRUE(r) << day;
    EXPECT_EQ(r->status, 400) << day << ": " << r->body;
    EXPECT_FALSE(ErrorOf(r).empty()) << day;
  }
  EXPECT_EQ(server.get("/v1/boards/daily?day=" + DayFromToday(1))->status, 200);
  EXPECT_EQ(server.get("/v1/boards/daily?player=nothex")->status, 400);
  Player p = NewPlayer(41);
  auto r = server.post(
      "/v1/attempts", {{"player", p.id}, {"secret", p.secret}, {"name", p.name}, {"daily", "yes"}});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 400);
  EXPECT_NE(ErrorOf(r).find("daily"), std::string::npos);
}

// The player's path: the game in this process, the real Daily button tapped at its screen
// point, its requests over HTTP to the server, frames paced to the wall clock as a window's.
class DailyGame {
public:
  explicit DailyGame(const std::string &url) {
    Http::use(std::make_unique<HttpClient>());
    WorldBoards::current().server = url;
    game_.prefs().setInt("leaderboard_join", 1);
  }
  ~DailyGame() { Http::use(nullptr); }
  Driver &driver() { return game_; }

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      std::this_thread::sleep_for(std::chrono::microseconds(16667));
      game_.step();
    }
  }
  template <class F> bool until(F &&condition, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (condition())
        return true;
      frames(1);
    }
    return condition();
  }
  // A press and release at the object's point on the screen, as a window feeds them.
  bool tap(GameObject *o) {
    if (!o)
      return false;
    InputEvent e;
    e.kind = InputEvent::Kind::Down;
    e.at = game_.screenPointOf(o);
    InputFeed::feed(e);
    frames(1);
    e.kind = InputEvent::Kind::Up;
    InputFeed::feed(e);
    frames(1);
    return true;
  }
  // The challenge's start, as the home menu's Challenge opens it.
  void openStart() {
    GameState::current().challengeStartAsked = true;
    SceneManager::LoadScene("Challenge");
    frames(5);
  }
  // Every number in turn, to the win card.
  bool playToWin() {
    if (!until([&] { return !game_.tagged("btn").empty(); }, 20))
      return false;
    for (int n = GameState::current().challengeNextNumber;
         n < GameState::current().challengeWinNumber; ++n) {
      if (!tap(game_.object(std::to_string(n))))
        return false;
      frames(6);
    }
    return until([&] { return game_.shown("WinPanel"); }, 10);
  }
  // The next trace line that holds `text` after `from`, within `seconds`.
  std::optional<std::string> line(const std::string &text, size_t &from, double seconds) {
    std::optional<std::string> found;
    until(
        [&] {
          std::vector<std::string> e = game_.events();
          for (size_t i = from; i < e.size(); ++i)
            if (e[i].find(text) != std::string::npos) {
              found = e[i];
              from = i + 1;
              return true;
            }
          return false;
        },
        seconds);
    return found;
  }
  std::string worldNote() {
    GameObject *n = game_.anyObject("WorldNote");
    return n && n->activeInHierarchy() ? n->GetComponent<Text>()->text : "<not shown>";
  }

private:
  Driver game_;
};

TEST_P(BoardsServer, TheDailyButtonPlaysTheDaysBoardVerifiedAndThenAsPractice) {
  Server server(db_);
  const DailyBoard today = *DailyBoard::of(DayFromToday(0));
  DailyGame game(server.url());
  game.openStart();
  GameObject *button = game.driver().object("DailyButton");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->child("Label")->GetComponent<Text>()->text, "Daily board");
  ASSERT_TRUE(game.tap(button));
  ASSERT_TRUE(
      game.until([] { return WorldBoards::current().stage == WorldBoards::Stage::Recording; }, 20));
  EXPECT_EQ(WorldBoards::current().attempt.seed, today.seed);
  ASSERT_EQ(game.driver().tagged("btn").size(), static_cast<size_t>(today.size * today.size));
  ASSERT_TRUE(game.playToWin());
  size_t from = 0;
  auto verdict = game.line("leaderboard verified", from, 30);
  ASSERT_TRUE(verdict) << ::testing::PrintToString(game.driver().events());
  const std::string side = std::to_string(today.size) + "x" + std::to_string(today.size);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      *verdict, m, std::regex("^leaderboard verified daily " + side + " (\\d\\d:\\d\\d) rank 1$")))
      << *verdict;
  const std::string time = m[1];
  game.frames(2);
  EXPECT_EQ(game.worldNote(), MessageCatalogue::text(tr("daily.counted", {Arg("rank", 1)})));

  // Play again: the same board, verified, but the day's first one stands.
  ASSERT_TRUE(game.tap(game.driver().object("PlayAgainButton")));
  ASSERT_TRUE(
      game.until([] { return WorldBoards::current().stage == WorldBoards::Stage::Recording; }, 20));
  ASSERT_TRUE(game.playToWin());
  auto practice = game.line("leaderboard verified", from, 30);
  ASSERT_TRUE(practice);
  EXPECT_NE(practice->find("leaderboard verified daily " + side), std::string::npos);
  EXPECT_NE(practice->find("practice, rank 1"), std::string::npos) << *practice;
  game.frames(2);
  EXPECT_EQ(game.worldNote(), MessageCatalogue::text(tr("daily.practice", {Arg("rank", 1)})));

  json board = server.daily();
  ASSERT_EQ(board["entries"].size(), 1u) << board.dump();
  EXPECT_EQ(board["entries"][0]["time"], time);
  EXPECT_EQ(board["entries"][0]["rank"], 1);
  EXPECT_TRUE(server.names().empty()) << "a daily time is on the day's board only";
  // Back on the start: the button says today's time.
  game.openStart();
  EXPECT_EQ(game.driver().object("DailyButton")->child("Label")->GetComponent<Text>()->text,
            MessageCatalogue::text(tr("daily.done", {Arg("time", time)})));
}

// No server: the day's board all the same, from the date; the time waits in the store and
// goes once the server is back, once.
TEST_P(BoardsServer, AnOfflineDailyIsPlayedFromTheDateAndSentOnceTheServerIsBack) {
  Server server(db_);
  const DailyBoard today = *DailyBoard::of(DayFromToday(0));
  server.kill9();
  DailyGame game(server.url());
  game.openStart();
  ASSERT_TRUE(game.tap(game.driver().object("DailyButton")));
  size_t from = 0;
  ASSERT_TRUE(game.line("leaderboard offline", from, 30));
  ASSERT_TRUE(
      game.until([] { return WorldBoards::current().stage == WorldBoards::Stage::Recording; }, 20));
  EXPECT_EQ(WorldBoards::current().attempt.seed, today.seed);
  EXPECT_EQ(WorldBoards::current().attempt.daily, today.day);
  ASSERT_TRUE(game.playToWin());
  ASSERT_TRUE(game.line("the time waits to be sent", from, 30));
  game.frames(2);
  EXPECT_EQ(game.worldNote(), MessageCatalogue::text(tr("leaderboard.offline")));

  server.start();
  // The next start of an attempt sends what waits; a second start finds nothing left.
  ASSERT_TRUE(game.tap(game.driver().object("PlayAgainButton")));
  auto sent = game.line("leaderboard verified daily", from, 30);
  ASSERT_TRUE(sent) << ::testing::PrintToString(game.driver().events());
  EXPECT_NE(sent->find(" rank 1"), std::string::npos) << *sent;
  EXPECT_EQ(game.driver().prefs().getString("leaderboard_queue").value_or(""), "[]");
  WorldBoards::current().sendQueued();
  game.frames(30);
  json board = server.daily();
  EXPECT_EQ(board["entries"].size(), 1u) << board.dump();
  for (const std::string &e : game.driver().events())
    EXPECT_EQ(e.find("already"), std::string::npos) << e;
}

INSTANTIATE_TEST_SUITE_P(Store, BoardsServer, testing::Values("sqlite", "postgresql"),
                         [](const auto &info) { return info.param; });

} // namespace

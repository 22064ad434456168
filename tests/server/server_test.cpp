// The leaderboard server as players meet it: the game plays a verified challenge against it,
// forged recordings and reused attempts are refused and stay off the boards, a kill -9 loses
// no acknowledged time. Every test runs on SQLite and on a PostgreSQL cluster of its own.
#include "ServerProcess.hpp"
#include "ServerUnderTest.hpp"
#include "leaderboard/AttemptRecording.hpp"
#include "testing/AttemptPlayer.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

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

INSTANTIATE_TEST_SUITE_P(Store, BoardsServer, testing::Values("sqlite", "postgresql"),
                         [](const auto &info) { return info.param; });

} // namespace

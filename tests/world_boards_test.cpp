// The game's side of the world boards against a server it cannot trust: a queued time goes
// to the route its body names, and an answer of the wrong shape is a refusal, never a crash.
#include "leaderboard/WorldBoards.hpp"
#include "platform/Http.hpp"
#include "testing/Driver.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

using namespace plv;

namespace {

// Answers every request at once with the next canned reply, and keeps the addresses asked.
class CannedServer : public HttpTransport {
public:
  explicit CannedServer(std::vector<HttpReply> replies, std::vector<std::string> &asked)
      : replies_(std::move(replies)), asked_(asked) {}
  void send(const HttpRequest &request, std::function<void(HttpReply)> done) override {
    asked_.push_back(request.method + " " + request.url);
    HttpReply r;
    if (!replies_.empty()) {
      r = replies_.front();
      replies_.erase(replies_.begin());
    }
    done(r);
  }

private:
  std::vector<HttpReply> replies_;
  std::vector<std::string> &asked_;
};

} // namespace

TEST(WorldBoards, QueuedTimesGoToTheirRouteAndOddAnswersAreRefusals) {
  Driver game;
  std::vector<std::string> asked;
  Http::use(std::make_unique<CannedServer>(
      std::vector<HttpReply>{
          {200, R"({"verified": true, "board": "4x4", "time": "00:12", "seconds": 12,
                    "rank": 3, "daily": "2026-12-25", "counted": false})",
           ""},
          {200, R"({"verified": "yes", "rank": "first", "daily": 7, "counted": "no"})", ""},
          {200, R"([1, 2, 3])", ""},
      },
      asked));
  WorldBoards::current().server = "http://127.0.0.1:9";
  const std::string id(32, 'a');
  const nlohmann::json recording = {{"attempt", id}};
  const nlohmann::json queue = {nlohmann::json{{"offline", true}, {"recording", recording}}.dump(),
                                nlohmann::json{{"offline", "yes"}, {"recording", recording}}.dump(),
                                "{}"};
  game.prefs().setString("leaderboard_queue", queue.dump());
  game.prefs().setInt("leaderboard_join", 1); // only a joined player sends
  WorldBoards::current().sendQueued();
  game.step(2);
  Http::use(nullptr);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0], "POST http://127.0.0.1:9/v1/daily/finish");
  EXPECT_EQ(asked[1], "POST http://127.0.0.1:9/v1/attempts/" + id + "/finish");
  const std::vector<std::string> events = game.events();
  auto has = [&](const std::string &line) {
    return std::find(events.begin(), events.end(), line) != events.end();
  };
  EXPECT_TRUE(has("leaderboard verified daily 4x4 00:12 practice, rank 3"));
  EXPECT_TRUE(has("leaderboard refused the server answered 200"));
}

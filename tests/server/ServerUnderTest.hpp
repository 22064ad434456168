// ServerUnderTest: plovrantis-server as the tests meet it: started on 127.0.0.1 with a store,
// spoken to over HTTP, with players and verified attempts played by the game's own scene.
#pragma once

#include "ServerProcess.hpp"
#include "leaderboard/AttemptRecording.hpp"
#include "leaderboard/DailyBoard.hpp"
#include "testing/AttemptPlayer.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <thread>

namespace plv::boards {

using nlohmann::json;

struct Player {
  std::string id, secret, name;
};

inline Player NewPlayer(int n) {
  char id[33], secret[33];
  std::snprintf(id, sizeof id, "%032x", 0x1000 + n);
  std::snprintf(secret, sizeof secret, "%032x", 0xabc000 + n * 7);
  return {id, secret, "Runner " + std::to_string(n)};
}

struct Attempt {
  std::string id;
  uint64_t seed = 0;
  int size = 4;
  std::string daily;
};

inline AttemptRecording Play(const Attempt &a, int framesBetweenTaps = 8) {
  AttemptRecording r = PlayVerifiedAttempt(a.id, a.seed, a.size, framesBetweenTaps);
  EXPECT_FALSE(r.frames.empty()) << "the board could not be played";
  r.daily = a.daily;
  return r;
}

inline std::string DayFromToday(int days) {
  using namespace std::chrono;
  long long now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  return DailyBoard::dayAt(now + days * 86400000LL);
}

// A test that names today's date and then asks the server about it must not straddle
// midnight (UTC): close to it, wait for the new day first.
inline void StartClearOfMidnight(int marginSeconds = 90) {
  using namespace std::chrono;
  constexpr long long kDay = 86400000LL;
  long long now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  long long left = kDay - now % kDay;
  if (left < marginSeconds * 1000LL)
    std::this_thread::sleep_for(milliseconds(left + 1000));
}

// A daily attempt played with no attempt handed out: the id is the device's own.
inline Attempt OfflineDaily(const std::string &day, int n) {
  char id[33];
  std::snprintf(id, sizeof id, "%032x", 0xd000 + n);
  DailyBoard b = *DailyBoard::of(day);
  return {id, b.seed, b.size, day};
}

class Server {
public:
  explicit Server(const std::string &db) : db_(db) { start(); }
  // The first start takes any free port; a restart takes the same one again.
  void start() {
    process_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{PLV_SERVER_EXE, "--listen", "127.0.0.1:" + std::to_string(port_),
                                 "--db", db_, "--content", PLV_CONTENT_DIR});
    auto line = process_->lineWith("listening on http://", 30);
    if (!line)
      throw std::runtime_error("the server did not start: " + process_->output());
    url_ = line->substr(line->find("http://"));
    port_ = std::stoi(url_.substr(url_.rfind(':') + 1));
  }
  void kill9() {
    process_->signal(SIGKILL);
    process_->wait(10);
  }
  int terminate() {
    process_->signal(SIGTERM);
    return process_->wait(20);
  }
  const std::string &url() const { return url_; }

  httplib::Result post(const std::string &path, const json &body) {
    return client().Post(path.c_str(), body.dump(), "application/json");
  }
  httplib::Result get(const std::string &path) { return client().Get(path.c_str()); }
  httplib::Client client() {
    httplib::Client c("127.0.0.1", port_);
    c.set_read_timeout(30, 0);
    return c;
  }

  Attempt attempt(const Player &p, bool daily = false) {
    json body = {{"player", p.id}, {"secret", p.secret}, {"name", p.name}};
    if (daily)
      body["daily"] = true;
    auto r = post("/v1/attempts", body);
    EXPECT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
    json j = json::parse(r ? r->body : "{}", nullptr, false);
    Attempt a;
    a.id = j.value("attempt", "");
    a.seed = std::stoull(j.value("seed", "0"));
    a.size = j.value("size", 4);
    a.daily = j.value("daily", "");
    return a;
  }
  httplib::Result finishOffline(const Player &p, const AttemptRecording &r) {
    return post("/v1/daily/finish", {{"player", p.id},
                                     {"secret", p.secret},
                                     {"name", p.name},
                                     {"recording", json::parse(r.toJson())}});
  }
  json daily(const std::string &query = "") {
    auto r = get("/v1/boards/daily" + query);
    EXPECT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
    return json::parse(r ? r->body : "{}", nullptr, false);
  }
  httplib::Result finish(const Player &p, const AttemptRecording &r,
                         const std::string &attemptId = "") {
    return post("/v1/attempts/" + (attemptId.empty() ? r.attempt : attemptId) + "/finish",
                {{"player", p.id}, {"secret", p.secret}, {"recording", json::parse(r.toJson())}});
  }
  json board(int size, const std::string &query = "") {
    std::string side = std::to_string(size) + "x" + std::to_string(size);
    auto r = get("/v1/boards/" + side + query);
    EXPECT_TRUE(r && r->status == 200);
    return json::parse(r ? r->body : "{}", nullptr, false);
  }
  // Every name on both boards.
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int size : {4, 5}) {
      json b = board(size);
      for (const auto &e : b["entries"])
        out.push_back(e["name"]);
    }
    return out;
  }

private:
  std::string db_, url_;
  int port_ = 0;
  std::unique_ptr<ChildProcess> process_;
};

inline std::string ErrorOf(const httplib::Result &r) {
  if (!r)
    return "no answer";
  json j = json::parse(r->body, nullptr, false);
  return j.is_object() ? j.value("error", "") : r->body;
}

// A recording must not be longer than the time since its attempt was handed out: wait as
// long as the longest of them lasts.
inline void LetTheClockRun(const std::vector<AttemptRecording> &recordings) {
  double longest = 0;
  for (const AttemptRecording &r : recordings) {
    double played = 0;
    for (float f : r.frames)
      played += f;
    longest = std::max(longest, played);
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(longest));
}

} // namespace plv::boards

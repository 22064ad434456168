/*
 * Takes one attempt at a time through the stages, all in the single state that current() returns.
 * askForAttempt() leads to Ready or Unverified; from Ready, startRecording() hooks the input
 * listener, recordFrame() adds the frame times, and won() or lost() ends it. A win becomes a JSON
 * body for send(); when no answer comes, the body goes to the stored queue, which sendQueued()
 * empties later. The callbacks look the state up again through current() and hold no pointer to
 * it.
 */
#include "leaderboard/WorldBoards.hpp"
#include "leaderboard/DailyBoard.hpp"
#include "leaderboard/DailyRecord.hpp"
#include "platform/Engine.hpp"
#include "platform/Format.hpp"
#include "platform/Http.hpp"
#include "platform/InputFeed.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>

namespace plv {

namespace {
constexpr double kTimeoutSeconds = 6;
constexpr size_t kMostQueued = 20; // older ones go: a board of last month's times is stale

// The secret, and the queue whose bodies carry it, are stored without their value in the
// trace: no log ever holds the secret.
void storeQuietly(const std::string &key, const std::string &value) {
  bool stored = PlayerPrefs::store().setString(key, value);
  Trace::event("save " + key + "=(not shown)" + (stored ? "" : " (not stored)"));
}

// Anything that is not 32 characters long, an absent value included, is replaced and stored, so
// the first call makes the value and later ones return the same.
std::string storedOrMade(const char *key) {
  std::string v = PlayerPrefs::GetString(key);
  if (v.size() != 32) {
    v = RandomHex128();
    storeQuietly(key, v);
  }
  return v;
}

// A screen fraction held to 0..1: a touch at 320 of 1280 pixels gives "0.25", one past the edge
// gives "1".
std::string fraction(float f) {
  char buf[32];
  // Nine digits bring the same float back.
  std::snprintf(buf, sizeof buf, "%.9g", f < 0 ? 0.0 : f > 1 ? 1.0 : static_cast<double>(f));
  return buf;
}

// A field of a reply or a stored body, read only when it has the type it should have: a
// server's answer or a hand-edited store never throws here.
bool flag(const nlohmann::json &j, const char *name) {
  auto it = j.is_object() ? j.find(name) : j.end();
  return j.is_object() && it != j.end() && it->is_boolean() && it->get<bool>();
}
std::string textOf(const nlohmann::json &j, const char *name) {
  auto it = j.is_object() ? j.find(name) : j.end();
  return j.is_object() && it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

// Parsing without exceptions makes a body that is not JSON a discarded value, which is no object;
// a proxy's HTML page with status 502 then reads "the server answered 502", a form RefusalKey()
// can match.
std::string reason(const HttpReply &r) {
  nlohmann::json j = nlohmann::json::parse(r.body, nullptr, false);
  if (j.is_object() && j.contains("error") && j["error"].is_string())
    return j["error"].get<std::string>();
  return "the server answered " + std::to_string(r.status);
}
} // namespace

WorldBoards &WorldBoards::current() {
  static WorldBoards state;
  return state;
}

// The listener goes first: it writes into current() without looking at the stage, so one left
// behind would add input to the fresh state.
void WorldBoards::reset() {
  InputFeed::attemptListener = nullptr;
  *this = WorldBoards{};
}

bool WorldBoards::joined() const { return !server.empty() && choseToJoin(); }

bool WorldBoards::choseToJoin() { return PlayerPrefs::GetInt("leaderboard_join") == 1; }

// Either answer, 1 or 2, ends the question, and a replay never asks it.
bool WorldBoards::mustAsk() const {
  return !server.empty() && !replaying && PlayerPrefs::GetInt("leaderboard_join") == 0;
}

void WorldBoards::answerJoin(bool yes) {
  PlayerPrefs::SetInt("leaderboard_join", yes ? 1 : 2);
  Trace::event(yes ? "leaderboard joined" : "leaderboard declined");
}

std::string WorldBoards::playerId() { return storedOrMade("player_id"); }
std::string WorldBoards::playerSecret() { return storedOrMade("player_secret"); }
// Without a stored name, the first four digits of the id make one: an id starting 3fa9 plays as
// "Player 3fa9".
std::string WorldBoards::playerName() {
  std::string name = PlayerPrefs::GetString("player_name");
  return name.empty() ? "Player " + playerId().substr(0, 4) : name;
}

void WorldBoards::askForAttempt(bool daily) {
  // An attempt left unfinished (the player went home) is dropped.
  InputFeed::attemptListener = nullptr;
  // Set before the request goes out, because the reply is used only while the stage is Asking.
  stage = Stage::Asking;
  offlineDaily = false;
  nlohmann::json body = {
      {"player", playerId()}, {"secret", playerSecret()}, {"name", playerName()}};
  if (daily)
    body["daily"] = true;
  HttpRequest req;
  req.method = "POST";
  req.url = server + "/v1/attempts";
  req.body = body.dump();
  req.timeoutSeconds = kTimeoutSeconds;
  Http::send(req, [daily](const HttpReply &r) {
    WorldBoards &w = WorldBoards::current();
    // After a reset, or once another reply has settled the stage, this one comes too late and must
    // not touch the attempt.
    if (w.stage != Stage::Asking)
      return;
    nlohmann::json j = nlohmann::json::parse(r.body, nullptr, false);
    // The seed comes as text and is turned into a number below, so no JSON reader on the way can
    // round it.
    bool good = r.status == 200 && j.is_object() && j.contains("attempt") &&
                j["attempt"].is_string() && j.contains("seed") && j["seed"].is_string() &&
                j.contains("size") && j["size"].is_number_integer();
    if (good) {
      // std::stoull throws on text that is no number or does not fit; that makes the reply a bad
      // one instead of letting the exception out of the callback.
      try {
        w.attempt = AttemptRecording{};
        w.attempt.attempt = j["attempt"].get<std::string>();
        w.attempt.seed = std::stoull(j["seed"].get<std::string>());
        // Any side other than 5 is played as 4, so the grid is one of the two sizes the game has.
        w.attempt.size = j["size"].get<int>() == 5 ? 5 : 4;
        if (daily)
          w.attempt.daily = j.value("daily", std::string());
      } catch (...) {
        good = false;
      }
      // A server that does not know the daily board hands out a plain attempt: not today's.
      good = good && (!daily || DailyBoard::of(w.attempt.daily));
    }
    // Only a request without any answer falls back to the date's board. A server that refused, or
    // answered without a valid daily date, leads to Unverified below, and so does a day whose
    // first time DailyRecord already holds.
    if (!good && daily && r.status == 0) {
      Trace::event("leaderboard offline");
      const DailyBoard today = *DailyBoard::of(DailyBoard::today());
      // Only the day's first goes to the server; later ones are practice on this device.
      if (!DailyRecord::secondsOn(today.day)) {
        w.attempt = AttemptRecording{};
        w.attempt.attempt = RandomHex128();
        w.attempt.seed = today.seed;
        w.attempt.size = today.size;
        w.attempt.daily = today.day;
        w.offlineDaily = true;
        w.verdictKey.clear();
        w.stage = Stage::Ready;
        return;
      }
    }
    if (!good) {
      w.stage = Stage::Unverified;
      w.verdictKey = "unverified";
      // An answer of 200 whose body lacks the attempt ends here too, as "the server answered 200"
      // unless it carries an error text.
      w.refusal = r.status == 0 ? r.error : reason(r);
      Trace::event(r.status == 0 ? "leaderboard offline" : "leaderboard refused " + w.refusal);
      return;
    }
    w.stage = Stage::Ready;
    Trace::event(std::string("leaderboard attempt ") + (daily ? "daily " : "") +
                 std::to_string(w.attempt.size) + "x" + std::to_string(w.attempt.size));
  });
}

// Works from Ready alone, so an unverified board is played without a listener or a recording, and
// won() then returns at once.
void WorldBoards::startRecording(const std::string &tiles) {
  if (stage != Stage::Ready)
    return;
  stage = Stage::Recording;
  layout = tiles;
  endState.clear();
  // The frame that lays out the tiles has no time in the recording. With the layout in frame 100,
  // the first time stored is frame 101's, and input arriving during frame 100 is numbered 1: input
  // n belongs to the n-th frame time.
  startFrame = lastFrame = Time::frameCount();
  attempt.frames.clear();
  attempt.input.clear();
  attempt.screenW = Screen::width();
  attempt.screenH = Screen::height();
  verdictKey.clear();
  rank = 0;
  verdictDaily = counted = false;
  InputFeed::attemptListener = [](const InputEvent &e) {
    WorldBoards &w = WorldBoards::current();
    // The frame the event is for: the next one to run.
    long long frame = Time::frameCount() + 1 - w.startFrame;
    auto point = [&](const char *verb) {
      // Positions are kept as fractions of the screen, so they do not depend on its size in
      // pixels; a screen of no width gives 0 instead of a division by zero.
      float x = Screen::width() > 0 ? e.at.x / static_cast<float>(Screen::width()) : 0;
      float y = Screen::height() > 0 ? e.at.y / static_cast<float>(Screen::height()) : 0;
      return std::to_string(frame) + " " + verb + " " + fraction(x) + " " + fraction(y) + "\n";
    };
    switch (e.kind) {
    case InputEvent::Kind::Down:
      w.attempt.input += point("down");
      break;
    case InputEvent::Kind::Up:
      w.attempt.input += point("up");
      break;
    case InputEvent::Kind::Move:
      w.attempt.input += point("move");
      break;
    case InputEvent::Kind::Text:
      break; // no text field in the challenge
    case InputEvent::Kind::Key:
      if (e.key == InputKey::Backspace || e.key == InputKey::Enter)
        break; // nor a key it reads
      w.attempt.input += std::to_string(frame) + " key " +
                         (e.key == InputKey::Space  ? "space"
                          : e.key == InputKey::Back ? "back"
                                                    : "escape") +
                         "\n";
      break;
    case InputEvent::Kind::Focus:
      w.attempt.input += std::to_string(frame) + (e.focused ? " focus in\n" : " focus out\n");
      break;
    }
  };
}

void WorldBoards::recordFrame() {
  if (stage != Stage::Recording)
    return;
  // A second call in the same frame adds nothing, which lets won() call this whether or not the
  // board's update already did. The loop adds one entry for each frame passed since the last call,
  // so the list stays in step with the numbers of the input lines.
  for (; lastFrame < Time::frameCount(); ++lastFrame)
    attempt.frames.push_back(Time::unscaledDeltaTime());
}

void WorldBoards::won(int seconds, float clock) {
  if (stage != Stage::Recording)
    return;
  // Must run before the stage changes, since recordFrame() does nothing outside Recording, and
  // before the frame count is printed, so that the winning frame is in it.
  recordFrame();
  InputFeed::attemptListener = nullptr;
  stage = Stage::Idle;
  attempt.seconds = seconds;
  uint32_t bits = 0;
  // Copies the float's bytes unchanged: a clock of 62.5 prints as "62.5 (427a0000)".
  std::memcpy(&bits, &clock, sizeof bits);
  char tail[96];
  // The clock's bits as well as its digits: a last-place difference between builds shows.
  std::snprintf(tail, sizeof tail, " won at frame %zu clock %.9g (%08x) time %s",
                attempt.frames.size(), static_cast<double>(clock), static_cast<unsigned>(bits),
                MinutesSeconds(static_cast<float>(seconds)).c_str());
  endState =
      std::to_string(attempt.size) + "x" + std::to_string(attempt.size) + " board " + layout + tail;
  Debug::Log("attempt " + endState);
  // A replay stops here, before a body is built: nothing is sent, and the caller reads the result
  // from replayWon and replaySeconds.
  if (replaying) {
    replayWon = true;
    replaySeconds = seconds;
    return;
  }
  // The recording is parsed back from its text so that it nests as an object; send() reads the
  // attempt's id out of it.
  nlohmann::json body = {{"player", playerId()},
                         {"secret", playerSecret()},
                         {"recording", nlohmann::json::parse(attempt.toJson())}};
  // No attempt was handed out: the server may meet the player here first.
  if (offlineDaily) {
    body["name"] = playerName();
    body["offline"] = true;
  }
  offlineDaily = false;
  // Set before send(), whose callback replaces it with the outcome.
  verdictKey = "sending";
  send(body.dump(), false);
}

void WorldBoards::lost() {
  if (stage == Stage::Recording)
    InputFeed::attemptListener = nullptr;
  // A request still out keeps its stage, so its reply can still make the attempt Ready; any other
  // stage goes back to Idle.
  if (stage != Stage::Asking) {
    stage = Stage::Idle;
    offlineDaily = false;
  }
}

// Works from the body alone and not from `attempt`, because a queued body belongs to an earlier
// attempt than the one now in the state. The "offline" mark stored in it picks the route again on
// a later try.
void WorldBoards::send(const std::string &body, bool fromQueue) {
  HttpRequest req;
  req.method = "POST";
  nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  std::string id = j.is_object() && j.contains("recording") && j["recording"].is_object() &&
                           j["recording"].contains("attempt") &&
                           j["recording"]["attempt"].is_string()
                       ? j["recording"]["attempt"].get<std::string>()
                       : "";
  req.url =
      flag(j, "offline") ? server + "/v1/daily/finish" : server + "/v1/attempts/" + id + "/finish";
  req.body = body;
  req.timeoutSeconds = kTimeoutSeconds;
  Http::send(req, [body, fromQueue](const HttpReply &r) {
    WorldBoards &w = WorldBoards::current();
    // Only silence puts the body back in the queue. Any answer is final, even a server error: the
    // recording is then refused and not sent again. For a queued body the outcome is traced only,
    // so that it cannot overwrite what the win card says about the current game.
    if (r.status == 0) {
      w.queue(body);
      if (!fromQueue) {
        w.verdictKey = "offline";
        Trace::event("leaderboard offline, the time waits to be sent");
      }
      return;
    }
    nlohmann::json j = nlohmann::json::parse(r.body, nullptr, false);
    std::string line;
    if (r.status == 200 && flag(j, "verified")) {
      const int rank =
          j.contains("rank") && j["rank"].is_number_integer() ? j["rank"].get<int>() : 0;
      const bool daily = !textOf(j, "daily").empty();
      // Stays false for a plain attempt, whatever the reply holds.
      const bool counted = daily && flag(j, "counted");
      // A daily time that came too late is practice: the day's first one stands.
      line = std::string("leaderboard verified ") + (daily ? "daily " : "") + textOf(j, "board") +
             " " + textOf(j, "time") + (daily && !counted ? " practice, rank " : " rank ") +
             std::to_string(rank);
      if (!fromQueue) {
        w.verdictKey = "verified";
        w.rank = rank;
        w.verdictDaily = daily;
        w.counted = counted;
      }
    } else {
      line = "leaderboard refused " + reason(r);
      if (!fromQueue) {
        w.verdictKey = "refused";
        w.refusal = reason(r);
      }
    }
    Trace::event(line);
  });
}

// Each body is kept as a string inside the array and goes out later just as it was built. An
// absent or unreadable queue starts as an empty one; with 20 waiting, the 21st pushes out the
// first.
void WorldBoards::queue(const std::string &body) {
  nlohmann::json q =
      nlohmann::json::parse(PlayerPrefs::GetString("leaderboard_queue"), nullptr, false);
  if (!q.is_array())
    q = nlohmann::json::array();
  q.push_back(body);
  while (q.size() > kMostQueued)
    q.erase(q.begin());
  storeQuietly("leaderboard_queue", q.dump());
}

void WorldBoards::sendQueued() {
  // A player who left the boards sends nothing more, queued or not.
  if (!joined() || replaying)
    return;
  nlohmann::json q =
      nlohmann::json::parse(PlayerPrefs::GetString("leaderboard_queue"), nullptr, false);
  if (!q.is_array() || q.empty())
    return;
  // Taken out before they go: each is sent once; one that finds no server comes back.
  storeQuietly("leaderboard_queue", "[]");
  for (const auto &body : q)
    if (body.is_string())
      send(body.get<std::string>(), true);
}

std::string WorldBoards::reasonOf(const HttpReply &reply) { return reason(reply); }

// With no server set, `done` is called before this returns, so a caller must have its own state
// ready first.
void WorldBoards::readBoard(const std::string &board, const std::string &period,
                            std::function<void(const BoardReading &)> done) {
  if (server.empty()) {
    BoardReading none;
    none.outcome = BoardReading::Outcome::NoServer;
    done(none);
    return;
  }
  HttpRequest req;
  // The player's own place only for a player who joined: the id of one who did not is not sent.
  std::string query;
  if (choseToJoin())
    query = "player=" + playerId();
  // The "&" is needed only after a player: "?player=<id>&period=week" for one who joined,
  // "?period=week" for one who did not, and no "?" when both are absent.
  if (!period.empty())
    query += (query.empty() ? "" : "&") + std::string("period=") + period;
  req.url = server + "/v1/boards/" + board + (query.empty() ? "" : "?" + query);
  req.timeoutSeconds = kTimeoutSeconds;
  Http::send(req,
             [done = std::move(done)](const HttpReply &r) { done(BoardReading::fromReply(r)); });
}

// Changes the name on the server only. playerName() reads "player_name" from the store, so keeping
// the new name on this device is left to the caller.
void WorldBoards::rename(const std::string &name, Http::Done done) {
  HttpRequest req;
  req.method = "PUT";
  req.url = server + "/v1/players/" + playerId();
  req.body = nlohmann::json{{"secret", playerSecret()}, {"name", name}}.dump();
  req.timeoutSeconds = kTimeoutSeconds;
  Http::send(req, std::move(done));
}

// A 404 counts as gone too. The queue is emptied before `done` runs; after any other status, or no
// answer, it stays as it was. The id and the secret are kept in every case.
void WorldBoards::deleteTimes(Http::Done done) {
  HttpRequest req;
  req.method = "DELETE";
  req.url = server + "/v1/players/" + playerId();
  req.body = nlohmann::json{{"secret", playerSecret()}}.dump();
  req.timeoutSeconds = kTimeoutSeconds;
  Http::send(req, [done = std::move(done)](const HttpReply &r) {
    // Gone from the server: the times still waiting to go must not bring them back.
    if (r.status == 200 || r.status == 404)
      storeQuietly("leaderboard_queue", "[]");
    done(r);
  });
}

// Four draws of 32 bits, each padded to 8 digits: 0x1f gives "0000001f". The padding keeps the
// length at 32, which storedOrMade() tests; a shorter id would be replaced at its next read. The
// lock is there because all threads share the one device.
std::string RandomHex128() {
  static std::mutex m;
  static std::random_device device;
  std::lock_guard lock(m);
  std::string out;
  for (int i = 0; i < 4; ++i) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(device()));
    out += buf;
  }
  return out;
}

} // namespace plv

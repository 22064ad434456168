/*
 * Answers the HTTP requests for players, attempts and leaderboards. install() ties each /v1 route
 * to a handler through a wrapper that limits requests by address, turns exceptions into error
 * answers and records metrics. The handlers parse the body or query, check the player's id and
 * secret, and read or write the store. An attempt is handed out by startAttempt with a seed and a
 * size, then claimed once by finishAttempt, replayed by verify and written to a board. Offline
 * daily attempts skip the first step, and both kinds of daily attempt end in dailyTime.
 */
#include "server/BoardService.hpp"
#include "challenge/ChallengeBoard.hpp"
#include "leaderboard/DailyBoard.hpp"
#include "leaderboard/DisplayName.hpp"
#include "leaderboard/WorldBoards.hpp"
#include "server/WebRoot.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstdio>
#include <random>

namespace plv::server {

using nlohmann::json;

namespace {
constexpr int kTop = 100;
constexpr int kNeighbours = 2; // each side of the player
// How far back a day's board may be read; and a day ahead, for a clock a little fast.
constexpr long long kDaysKept = 366;
constexpr long long kDayMs = 86400000;

// Upper-case digits are refused, as they are by the route patterns, so an id has one spelling. The
// empty string fails on its length.
bool isHexId(const std::string &s) {
  return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The random device is shared by the server's threads, so the lock lets one thread draw at a time.
// The mask keeps results from 0 to 9007199254740991.
uint64_t randomSeed() {
  static std::mutex m;
  static std::random_device device;
  std::lock_guard lock(m);
  // 53 bits: exact in every JSON reader, and plenty.
  return ((static_cast<uint64_t>(device()) << 32) | device()) & ((1ull << 53) - 1);
}

std::string error(const std::string &why) { return json{{"error", why}}.dump(); }

std::string boardName(int size) { return std::to_string(size) + "x" + std::to_string(size); }

std::string reading(int seconds) { return ChallengeBoard::Reading(static_cast<float>(seconds)); }

// A missing field and one of another type both come back empty, so callers refuse them through
// their ordinary checks and no type error is thrown.
std::string stringField(const json &j, const char *name) {
  auto it = j.find(name);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}
// Cuts back to midnight UTC: 100000000 gives 86400000, the start of 2 January 1970.
long long StartOfTodayMs(long long nowMs) { return nowMs - nowMs % 86400000; }
// The week starts on Monday at midnight UTC. Day 10, Sunday 11 January 1970, gives (10 + 3) % 7 =
// 6, so the week began on day 4, Monday 5 January.
long long StartOfWeekMs(long long nowMs) {
  long long day = nowMs / 86400000;
  // 1 January 1970 was a Thursday: Monday is three days later in the cycle.
  long long sinceMonday = (day + 3) % 7;
  return (day - sinceMonday) * 86400000;
}

// Gives 64 lower-case hex digits for the 32 bytes of the digest. The text's size is passed on, so
// a zero byte within it is hashed like any other.
std::string Sha256Hex(const std::string &text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(text.data(), text.size(), digest, &n, EVP_sha256(), nullptr);
  std::string out;
  for (unsigned int i = 0; i < n; ++i) {
    // Two digits and the closing zero that snprintf writes.
    char buf[3];
    std::snprintf(buf, sizeof buf, "%02x", digest[i]);
    out += buf;
  }
  return out;
}

// The limiters read options_, not the parameter, which has been moved from by then. Members are
// initialised in the order of their declaration, so options_ has to be declared ahead of them.
// With writesPerMinute at 60, writesByAddress_ is built with 31 and 60, and writesByPlayer_ with
// 16 and 30.
BoardService::BoardService(BoardStore &store, Replayer &replayer, ServiceOptions options)
    : store_(store), replayer_(replayer), options_(std::move(options)),
      writesByAddress_(options_.writesPerMinute / 2 + 1, options_.writesPerMinute),
      writesByPlayer_(options_.writesPerMinute / 4 + 1, options_.writesPerMinute / 2),
      readsByAddress_(options_.readsPerMinute / 2 + 1, options_.readsPerMinute) {}

// Returns nothing when the request may go on, and otherwise the answer to send back. With
// mayCreate an unknown id becomes a new player, and the secret sent with it is the one that later
// requests must match. The name is read only in that case: a known player who sends another name
// keeps the old one until renamePlayer.
std::optional<BoardService::Answer> BoardService::checkPlayer(const std::string &id,
                                                              const std::string &secret,
                                                              bool mayCreate,
                                                              const std::string &name) {
  if (!isHexId(id) || !isHexId(secret))
    return Answer{400, error("player and secret must be 32 hex digits")};
  std::optional<PlayerRow> p = store_.player(id);
  std::string hash = Sha256Hex(secret);
  if (!p) {
    if (!mayCreate)
      return Answer{404, error("no such player")};
    std::string clean;
    // CheckDisplayName returns the reason for a refusal, empty when there is none, and leaves the
    // form to be stored in clean.
    if (std::string why = CheckDisplayName(name, clean); !why.empty())
      return Answer{400, error(why)};
    store_.putPlayer({id, hash, clean});
    return std::nullopt;
  }
  // CRYPTO_memcmp reads as many bytes from both sides, so the lengths must be compared first.
  // Unlike ==, it takes the same time wherever the first difference lies, so the time taken does
  // not tell how much of the hash matched.
  if (p->secretHash.size() != hash.size() ||
      CRYPTO_memcmp(p->secretHash.data(), hash.data(), hash.size()) != 0)
    return Answer{403, error("the secret does not match the player")};
  return std::nullopt;
}

// Hands out an attempt: an id, a seed and a grid size that the recording must later match. It also
// registers the player on first use, so a new player needs no separate request.
BoardService::Answer BoardService::startAttempt(const std::string &body) {
  // With false as the last argument a malformed body gives a discarded value, not an exception,
  // and that value is not an object.
  json j = json::parse(body, nullptr, false);
  if (!j.is_object())
    return {400, error("the body is not a JSON object")};
  std::string player = stringField(j, "player");
  if (auto refused = checkPlayer(player, stringField(j, "secret"), true, stringField(j, "name")))
    return *refused;
  // Checked here because value() below throws when the field is present with another type, which
  // would end as a 500.
  if (j.contains("daily") && !j["daily"].is_boolean())
    return {400, error("daily must be true or false")};
  // A limit of zero or less switches the check off. It comes after checkPlayer, so a request with
  // the wrong secret does not use up that player's allowance.
  if (options_.writesPerMinute > 0 && !writesByPlayer_.allow(player))
    return {429, error("too many attempts: wait a minute")};
  AttemptRow a;
  a.id = RandomHex128();
  a.player = player;
  a.issuedMs = NowMs();
  // An attempt's day stays empty unless it is a daily one; the later steps tell the two kinds
  // apart by that.
  if (j.value("daily", false)) {
    // The day it is handed out on is the board it counts for, whenever it ends.
    const DailyBoard board = *DailyBoard::of(DailyBoard::dayAt(a.issuedMs));
    a.seed = board.seed;
    a.size = board.size;
    a.day = board.day;
  } else {
    a.seed = randomSeed();
    // A second draw picks the grid: an even number gives 4 x 4, an odd one 5 x 5.
    a.size = static_cast<int>(randomSeed() % 2) == 0 ? 4 : 5;
  }
  store_.addAttempt(a);
  // The seed travels as text, so a reader that keeps numbers as floating point cannot round it.
  json out{{"attempt", a.id}, {"seed", std::to_string(a.seed)}, {"size", a.size}};
  if (!a.day.empty())
    out["daily"] = a.day;
  return {200, out.dump()};
}

// One more than the number of players with a better time: with four ahead the rank is 5, and
// players with equal times share it. 0 means the player has no time in this period.
int BoardService::rankOf(const std::string &player, int size, long long sinceMs) {
  std::optional<int> best = store_.bestOf(player, size, sinceMs);
  return best ? store_.playersFaster(size, sinceMs, *best) + 1 : 0;
}

// Takes the recording of a handed-out attempt. What can be refused without a replay is refused
// before the claim, so a malformed body, a wrong secret or another attempt's id leaves the attempt
// open for a proper submission.
BoardService::Answer BoardService::finishAttempt(const std::string &id, const std::string &body) {
  json j = json::parse(body, nullptr, false);
  if (!j.is_object() || !j.contains("recording") || !j["recording"].is_object())
    return {400, error("the body needs player, secret and recording")};
  std::string player = stringField(j, "player");
  // No player is created here: an attempt's owner was registered when it was handed out.
  if (auto refused = checkPlayer(player, stringField(j, "secret"), false, ""))
    return *refused;
  if (options_.writesPerMinute > 0 && !writesByPlayer_.allow(player))
    return {429, error("too many submissions: wait a minute")};
  std::optional<AttemptRow> a = store_.attempt(id);
  if (!a)
    return {404, error("no such attempt")};
  if (a->player != player)
    return {403, error("the attempt is another player's")};
  // fromJson takes text, so the recording is written out again from the parsed body. It fills r,
  // or returns why it could not.
  AttemptRecording r;
  if (std::string why = AttemptRecording::fromJson(j["recording"].dump(), r); !why.empty())
    return {400, error(why)};
  if (r.attempt != id)
    return {400, error("the recording is of another attempt")};
  // From here on the attempt is spent, whatever the verdict: each attempt counts once.
  if (!store_.claimAttempt(id))
    return {409, error("the attempt was already used")};
  // The wall time runs from the handing out to now, in seconds: 95500 ms become 95.5.
  Verdict v = verify(*a, r, static_cast<double>(NowMs() - a->issuedMs) / 1000.0);
  if (!v.verified)
    return {422, error(v.reason)};
  // The stored attempt decides which board the time goes to.
  if (!a->day.empty())
    return dailyTime(*a, v.seconds);
  // The time is stored before rankOf runs below, so the rank takes it into account. The rank is
  // that of the player's best time ever at this size, which may be better than the one just sent.
  store_.addTime(id, player, r.size, v.seconds, NowMs());
  return {200, json{{"verified", true},
                    {"board", boardName(r.size)},
                    {"time", reading(v.seconds)},
                    {"seconds", v.seconds},
                    {"rank", rankOf(player, r.size, 0)}}
                   .dump()};
}

// Compares the recording with what was handed out before the costlier replay. A mismatch only sets
// the reason, so this relies on a new Verdict being unverified. Refused and verified attempts both
// go into the metrics, with the time spent here.
Verdict BoardService::verify(const AttemptRow &a, const AttemptRecording &r, double wallSeconds) {
  auto t0 = std::chrono::steady_clock::now();
  Verdict v;
  if (r.seed != a.seed)
    v.reason = "the seed is not the attempt's";
  else if (r.size != a.size)
    v.reason = "the grid size is not the attempt's";
  else if (r.daily != a.day)
    v.reason = a.day.empty() ? "the attempt is not a daily one" : "the day is not the attempt's";
  else
    v = replayer_.verify(r, wallSeconds);
  metrics_.verification(
      v.verified, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  if (!v.verified) {
    // The reason can carry characters from the recording, so control characters become '?' and the
    // log entry stays on one line. Without the cast, bytes from 0x80 up would be negative where
    // char is signed, and accented letters would be replaced too.
    std::string shown = v.reason;
    for (char &c : shown)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
        c = '?';
    std::fprintf(stderr, "plovrantis-server: refused attempt %s: %s\n", a.id.c_str(),
                 shown.c_str());
  }
  return v;
}

// A verified daily attempt: the player's first of its day goes on that day's board; a later
// one was practice. Either way the answer tells the player's place on the day's board.
BoardService::Answer BoardService::dailyTime(const AttemptRow &a, int seconds) {
  // The rank comes from the time kept on the board, not from this attempt: after a first run of 80
  // seconds, a second of 60 is answered with seconds 60, counted false and the rank of the 80.
  const bool counted = store_.addDailyTime(a.day, a.id, a.player, a.size, seconds, NowMs());
  std::optional<int> mine = store_.dailyOf(a.player, a.day);
  const int rank = mine ? store_.dailyFaster(a.day, *mine) + 1 : 0;
  return {200, json{{"verified", true},
                    {"board", boardName(a.size)},
                    {"time", reading(seconds)},
                    {"seconds", seconds},
                    {"rank", rank},
                    {"daily", a.day},
                    {"counted", counted}}
                   .dump()};
}

// A daily attempt played offline: no attempt was handed out, so no wall time since one can
// be checked. It is taken for today's or yesterday's board only, once per player and day,
// its id never seen before, and verified by its replay like any other.
BoardService::Answer BoardService::finishOfflineDaily(const std::string &body) {
  json j = json::parse(body, nullptr, false);
  if (!j.is_object() || !j.contains("recording") || !j["recording"].is_object())
    return {400, error("the body needs player, secret and recording")};
  std::string player = stringField(j, "player");
  // A player may be created here, since someone who has only played offline has never called
  // startAttempt.
  if (auto refused = checkPlayer(player, stringField(j, "secret"), true, stringField(j, "name")))
    return *refused;
  if (options_.writesPerMinute > 0 && !writesByPlayer_.allow(player))
    return {429, error("too many submissions: wait a minute")};
  AttemptRecording r;
  if (std::string why = AttemptRecording::fromJson(j["recording"].dump(), r); !why.empty())
    return {400, error(why)};
  // This id comes from the sender, not from RandomHex128 or a route pattern, so its form is
  // checked before it reaches the store.
  if (!isHexId(r.attempt))
    return {400, error("the attempt id must be 32 hex digits")};
  std::optional<DailyBoard> board = DailyBoard::of(r.daily);
  if (!board)
    return {400, error("daily must be a day, YYYY-MM-DD")};
  const long long now = NowMs();
  const long long today = now / kDayMs;
  // Days are counted in UTC from 1970: if today is day 20000, only 20000 and 19999 pass.
  if (board->dayNumber != today && board->dayNumber != today - 1)
    return {422, error("an offline daily counts only for today or yesterday (UTC)")};
  // Builds the row that startAttempt would have stored. The seed and size come from the day's
  // board, not from the recording, so verify has something independent to compare with.
  AttemptRow a;
  a.id = r.attempt;
  a.player = player;
  a.seed = board->seed;
  a.size = board->size;
  a.issuedMs = now;
  a.day = board->day;
  a.offline = true;
  // Spent from here on, whatever the verdict, like a handed-out attempt.
  if (store_.attempt(a.id))
    return {409, error("the attempt was already used")};
  if (!store_.addOfflineAttempt(a))
    return {409, error("an offline daily of this day was already sent")};
  // The board opened at the start of its day: no recording of it is longer than that.
  Verdict v = verify(a, r, static_cast<double>(now - board->dayNumber * kDayMs) / 1000.0);
  if (!v.verified)
    return {422, error(v.reason)};
  return dailyTime(a, v.seconds);
}

// The entries of a board and the player's place on it. `rows(offset, limit)` lists the
// board fastest first; `faster(seconds)` counts the players ahead of a time.
json BoardService::ranked(const std::function<std::vector<BestRow>(int, int)> &rows,
                          const std::function<int(int)> &faster, const std::string &player,
                          std::optional<int> best) {
  json entries = json::array();
  // Rank and position part company on ties: times of 40, 42, 42 and 45 get ranks 1, 2, 2 and 4.
  // previous starts at -1, which no time equals, so the first row takes its position as its rank.
  int rank = 0, previous = -1, position = 0;
  for (const BestRow &b : rows(0, kTop)) {
    ++position;
    // Equal times share a rank.
    if (b.seconds != previous)
      rank = position;
    previous = b.seconds;
    entries.push_back(
        {{"rank", rank}, {"name", b.name}, {"time", reading(b.seconds)}, {"seconds", b.seconds}});
  }
  json out{{"entries", entries}};
  // A player without a time on this board gets the entries alone, with no "you" part.
  if (!player.empty() && best) {
    int mine = faster(*best) + 1;
    json around = json::array();
    // Offsets count from 0, ranks from 1. At rank 10 the window starts at offset 7 and covers
    // places 8 to 12; at rank 1 it is held at 0 and still asks for five rows.
    int from = std::max(0, mine - 1 - kNeighbours);
    // The window can begin in the middle of a tie, so a row's place does not give its rank. The
    // rank is asked for once per distinct time, and the player's own time reuses the one already
    // known.
    int r = 0;
    previous = -1;
    for (const BestRow &b : rows(from, 2 * kNeighbours + 1)) {
      if (b.seconds != previous)
        r = b.seconds == *best ? mine : faster(b.seconds) + 1;
      previous = b.seconds;
      // The player is recognised by id, as two players may have the same name. The ids of the
      // others are not sent.
      around.push_back({{"rank", r},
                        {"name", b.name},
                        {"time", reading(b.seconds)},
                        {"seconds", b.seconds},
                        {"you", b.player == player}});
    }
    out["you"] = {{"rank", mine}, {"time", reading(*best)}, {"neighbours", around}};
  }
  return out;
}

BoardService::Answer BoardService::dailyBoard(const std::string &day, const std::string &player) {
  const long long today = NowMs() / kDayMs;
  // No day in the request means today's board.
  std::optional<DailyBoard> board = DailyBoard::of(day.empty() ? DailyBoard::dayAt(NowMs()) : day);
  if (!board)
    return {400, error("day must be a date, YYYY-MM-DD")};
  if (board->dayNumber > today + 1)
    return {400, error("that day's board is not out yet")};
  // A board exactly 366 days old can still be read; one of 367 days is refused.
  if (board->dayNumber < today - kDaysKept)
    return {400, error("the daily boards go back a year")};
  if (!player.empty() && !isHexId(player))
    return {400, error("player must be 32 hex digits")};
  const std::string d = board->day;
  // The two functions give ranked() the same view of one day, so rows and ranks agree. Capturing
  // by reference is enough because ranked() calls them before it returns.
  json out = ranked([&](int offset, int limit) { return store_.dailyBests(d, offset, limit); },
                    [&](int seconds) { return store_.dailyFaster(d, seconds); }, player,
                    player.empty() ? std::nullopt : store_.dailyOf(player, d));
  out["board"] = "daily";
  out["day"] = d;
  out["size"] = board->size;
  out["period"] = "day";
  return {200, out.dump()};
}

BoardService::Answer BoardService::board(const std::string &size, const std::string &period,
                                         const std::string &player) {
  // The route lets through any short word of digits and lower-case letters, so unknown sizes are
  // sorted out here; 0 marks them.
  int side = size == "4x4" ? 4 : size == "5x5" ? 5 : 0;
  if (!side)
    return {404, error("the boards are 4x4 and 5x5")};
  long long now = NowMs();
  // 0 reaches back to 1970, so it stands for all time.
  long long since = 0;
  if (period == "today")
    since = StartOfTodayMs(now);
  else if (period == "week")
    since = StartOfWeekMs(now);
  else if (!period.empty() && period != "all")
    return {400, error("period is all, week or today")};
  if (!player.empty() && !isHexId(player))
    return {400, error("player must be 32 hex digits")};
  // The same start time goes into all three queries; with different ones the rank could disagree
  // with the rows around it.
  json out = ranked([&](int offset, int limit) { return store_.bests(side, since, offset, limit); },
                    [&](int seconds) { return store_.playersFaster(side, since, seconds); }, player,
                    player.empty() ? std::nullopt : store_.bestOf(player, side, since));
  out["board"] = size;
  out["period"] = period.empty() ? "all" : period;
  return {200, out.dump()};
}

BoardService::Answer BoardService::renamePlayer(const std::string &id, const std::string &body) {
  json j = json::parse(body, nullptr, false);
  if (!j.is_object())
    return {400, error("the body is not a JSON object")};
  // Only an existing player can be renamed: an unknown id is answered with 404, not registered.
  if (auto refused = checkPlayer(id, stringField(j, "secret"), false, ""))
    return *refused;
  std::string clean;
  if (std::string why = CheckDisplayName(stringField(j, "name"), clean); !why.empty())
    return {400, error(why)};
  store_.putPlayer({id, "", clean});
  // Returns the name as CheckDisplayName left it, which may differ from the one sent, so the
  // caller can show the stored form.
  return {200, json{{"name", clean}}.dump()};
}

// The secret travels in the body of the DELETE request, so a request without a body is refused.
BoardService::Answer BoardService::deletePlayer(const std::string &id, const std::string &body) {
  json j = json::parse(body, nullptr, false);
  if (!j.is_object())
    return {400, error("the body is not a JSON object")};
  if (auto refused = checkPlayer(id, stringField(j, "secret"), false, ""))
    return *refused;
  store_.deletePlayer(id);
  return {200, json{{"deleted", true}}.dump()};
}

void BoardService::install(httplib::Server &server) {
  // Every answer: counted, timed, and a store failure a 503 rather than a dropped line.
  auto wrap = [this](const char *route, bool write, auto handler) {
    // The returned function holds this, the route name and a copy of the handler for as long as
    // the server keeps it. The service must therefore outlive the server's use of it, and route
    // must point to lasting text such as a literal.
    return [this, route, write, handler](const httplib::Request &req, httplib::Response &res) {
      auto t0 = std::chrono::steady_clock::now();
      Answer a;
      // Reads and writes draw on separate limits, so loading boards does not use up an address's
      // writes.
      RateLimit &limit = write ? writesByAddress_ : readsByAddress_;
      double perMinute = write ? options_.writesPerMinute : options_.readsPerMinute;
      if (perMinute > 0 && !limit.allow(req.remote_addr)) {
        a = {429, error("too many requests from this address: wait a minute")};
      } else {
        try {
          a = handler(req);
        } catch (const StoreError &e) {
          // The details go to the log only; the caller gets a fixed sentence. StoreError is caught
          // first so that it gets its 503 and does not fall under the general 500.
          std::fprintf(stderr, "plovrantis-server: %s\n", e.what());
          a = {503, error("the store is not answering")};
        } catch (const std::exception &e) {
          std::fprintf(stderr, "plovrantis-server: %s\n", e.what());
          a = {500, error("the server failed")};
        }
      }
      // Refusals and failures come through here as well, so they too are kept out of caches and
      // counted.
      res.status = a.status;
      res.set_content(a.body, "application/json");
      res.set_header("Cache-Control", "no-store");
      metrics_.request(
          route, a.status,
          std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    };
  };

  // This route and /metrics are registered without wrap, so no request limit applies to them and
  // neither touches the store.
  server.Get("/healthz", [this](const httplib::Request &, httplib::Response &res) {
    res.set_content("ok\n", "text/plain");
    metrics_.request("healthz", 200, 0);
  });
  server.Get("/metrics", [this](const httplib::Request &, httplib::Response &res) {
    res.set_content(metrics_.text(), "text/plain; version=0.0.4");
  });
  server.Post("/v1/attempts", wrap("attempts", true, [this](const httplib::Request &req) {
                return startAttempt(req.body);
              }));
  // Ids of another form do not match the pattern and end in the error handler below. matches[1] is
  // the bracketed part, the attempt's id.
  server.Post(R"(/v1/attempts/([0-9a-f]{32})/finish)",
              wrap("finish", true, [this](const httplib::Request &req) {
                return finishAttempt(req.matches[1], req.body);
              }));
  // Shares the metrics name "finish" with the handed-out attempts, so the two are counted
  // together.
  server.Post("/v1/daily/finish", wrap("finish", true, [this](const httplib::Request &req) {
                return finishOfflineDaily(req.body);
              }));
  server.Get(R"(/v1/boards/([0-9a-z]{1,8}))",
             wrap("boards", false, [this](const httplib::Request &req) {
               std::string period = req.get_param_value("period");
               std::string player = req.get_param_value("player");
               std::string day = req.get_param_value("day");
               // Overlong values are turned away before any parsing or query; 10 is the length of
               // YYYY-MM-DD.
               if (period.size() > 8 || player.size() > 32 || day.size() > 10)
                 return Answer{400, error("period, day or player too long")};
               // The daily board takes no notice of period, and the size boards take none of day.
               if (req.matches[1] == "daily")
                 return dailyBoard(day, player);
               return board(req.matches[1], period, player);
             }));
  server.Put(R"(/v1/players/([0-9a-f]{32}))",
             wrap("players", true, [this](const httplib::Request &req) {
               return renamePlayer(req.matches[1], req.body);
             }));
  server.Delete(R"(/v1/players/([0-9a-f]{32}))",
                wrap("players", true, [this](const httplib::Request &req) {
                  return deletePlayer(req.matches[1], req.body);
                }));

  // Another origin only when listed; the page served from here needs none.
  server.set_post_routing_handler([this](const httplib::Request &req, httplib::Response &res) {
    std::string origin = req.get_header_value("Origin");
    for (const std::string &o : options_.allowedOrigins)
      if (o == origin) {
        // The header can name only one origin, so the caller's own is echoed once it is found in
        // the list. Vary keeps a cache from giving that answer to a page of another origin.
        res.set_header("Access-Control-Allow-Origin", origin);
        res.set_header("Vary", "Origin");
      }
  });
  // Browsers ask this way before a cross-origin PUT, DELETE or JSON POST, and send the real
  // request only if the answer allows it. Access-Control-Allow-Origin is added by the handler
  // above; the 600 lets a browser remember the answer for ten minutes.
  server.Options(R"(/v1/.*)", [this](const httplib::Request &req, httplib::Response &res) {
    std::string origin = req.get_header_value("Origin");
    for (const std::string &o : options_.allowedOrigins)
      if (o == origin) {
        res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, DELETE");
        res.set_header("Access-Control-Allow-Headers", "Content-Type");
        res.set_header("Access-Control-Max-Age", "600");
        res.status = 204;
        return;
      }
    res.status = 403;
  });
  if (!options_.webRoot.empty()) {
    // The game's files first, as a static host serves them; any other path goes to the routes.
    auto root = std::make_shared<WebRoot>(options_.webRoot);
    // The handler holds a shared pointer, so the WebRoot lives as long as the server keeps the
    // handler. Unhandled passes the request on to the routes above.
    server.set_pre_routing_handler([root](const httplib::Request &req, httplib::Response &res) {
      return root->serve(req, res) ? httplib::Server::HandlerResponse::Handled
                                   : httplib::Server::HandlerResponse::Unhandled;
    });
  }
  // Runs for the handlers' own error answers too, so a body that is already there is left alone.
  // It fills in those the server library refuses by itself, such as an unknown path or a body over
  // its size limit (413).
  server.set_error_handler([](const httplib::Request &, httplib::Response &res) {
    if (res.body.empty()) {
      res.set_content(error(res.status == 413 ? "the body is too large" : "no such thing here"),
                      "application/json");
    }
  });
}

} // namespace plv::server

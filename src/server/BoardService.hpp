// BoardService: the server's HTTP interface, on cpp-httplib.
//
//   GET    /healthz                          "ok"
//   GET    /metrics                          Prometheus text
//   POST   /v1/attempts                      {player, secret, name[, daily: true]} ->
//                                            {attempt, seed, size[, daily: "YYYY-MM-DD"]}
//   POST   /v1/attempts/ID/finish            {player, secret, recording} -> {verified, board,
//                                            time, seconds, rank[, daily, counted]} or 4xx
//                                            {error}
//   POST   /v1/daily/finish                  {player, secret, name, recording}: a daily attempt
//                                            played offline, with the device's own id
//   GET    /v1/boards/4x4?period=all|week|today&player=ID
//                                            {board, period, entries: [{rank, name, time,
//                                            seconds}], you: {rank, time, neighbours}}
//   GET    /v1/boards/daily?day=YYYY-MM-DD&player=ID
//                                            {board: "daily", day, size, period: "day",
//                                            entries, you}: a day's board (default today)
//   PUT    /v1/players/ID                    {secret, name}: a new display name
//   DELETE /v1/players/ID                    {secret}: the player and every time of theirs
//
// Every refusal is a 4xx with {"error": reason}.
#pragma once

#include "server/BoardStore.hpp"
#include "server/Metrics.hpp"
#include "server/RateLimit.hpp"
#include "server/Replay.hpp"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace plv::server {

struct ServiceOptions {
  std::vector<std::string> allowedOrigins; // for the browser on another origin
  double writesPerMinute = 120;            // per address and per player; 0: no limit
  double readsPerMinute = 1200;            // per address
  std::string webRoot;                     // serve the browser game from here too
};

class BoardService {
public:
  BoardService(BoardStore &store, Replayer &replayer, ServiceOptions options);
  void install(httplib::Server &server);

private:
  struct Answer {
    int status = 200;
    std::string body;
  };
  Answer startAttempt(const std::string &body);
  Answer finishAttempt(const std::string &id, const std::string &body);
  Answer finishOfflineDaily(const std::string &body);
  Answer board(const std::string &size, const std::string &period, const std::string &player);
  Answer dailyBoard(const std::string &day, const std::string &player);
  // Checks a recording against its attempt and replays it; counted in the metrics.
  Verdict verify(const AttemptRow &a, const AttemptRecording &r, double wallSeconds);
  Answer dailyTime(const AttemptRow &a, int seconds);
  nlohmann::json ranked(const std::function<std::vector<BestRow>(int, int)> &rows,
                        const std::function<int(int)> &faster, const std::string &player,
                        std::optional<int> best);
  Answer renamePlayer(const std::string &id, const std::string &body);
  Answer deletePlayer(const std::string &id, const std::string &body);
  // The player named in a body, with the right secret; else the refusal.
  std::optional<Answer> checkPlayer(const std::string &id, const std::string &secret,
                                    bool mayCreate, const std::string &name);
  int rankOf(const std::string &player, int size, long long sinceMs);

  BoardStore &store_;
  Replayer &replayer_;
  ServiceOptions options_;
  Metrics metrics_;
  RateLimit writesByAddress_, writesByPlayer_, readsByAddress_;
};

// Milliseconds since 1970, and the starts of today and of this week (Monday), in UTC.
long long NowMs();
long long StartOfTodayMs(long long nowMs);
long long StartOfWeekMs(long long nowMs);
// SHA-256 of the text, in hex.
std::string Sha256Hex(const std::string &text);

} // namespace plv::server

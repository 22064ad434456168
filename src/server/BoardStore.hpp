// BoardStore: where the server keeps players, attempts and verified times. Two backends,
// SQLite (a file, the default) and PostgreSQL, behind this one interface; every query binds
// its values as parameters. Each backend serialises its own use, so one store may be shared
// by the server's threads. Failures throw StoreError.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace plv::server {

struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct PlayerRow {
  std::string id;
  std::string secretHash; // never the secret itself
  std::string name;
};

struct AttemptRow {
  std::string id;
  std::string player;
  uint64_t seed = 0;
  int size = 4;
  long long issuedMs = 0; // wall clock, milliseconds since 1970
  bool used = false;
  std::string day;      // YYYY-MM-DD: an attempt on that day's board; empty: not daily
  bool offline = false; // played offline: the id is the device's, no time was handed out
};

struct BestRow {
  std::string player;
  std::string name;
  int seconds = 0;
};

class BoardStore {
public:
  virtual ~BoardStore() = default;
  // Brings the schema up to the newest version; returns it.
  virtual int migrate() = 0;

  virtual std::optional<PlayerRow> player(const std::string &id) = 0;
  // A new player, or a new name for one.
  virtual void putPlayer(const PlayerRow &p) = 0;
  // The player, their attempts and their times; false when there was no such player.
  virtual bool deletePlayer(const std::string &id) = 0;

  virtual void addAttempt(const AttemptRow &a) = 0;
  virtual std::optional<AttemptRow> attempt(const std::string &id) = 0;
  // Marks the attempt used; false when it already was (each attempt counts once).
  virtual bool claimAttempt(const std::string &id) = 0;
  // A daily attempt played offline, stored as used at once; false when its id is taken or
  // the player already sent an offline one for that day.
  virtual bool addOfflineAttempt(const AttemptRow &a) = 0;

  // Durable when it returns.
  virtual void addTime(const std::string &attempt, const std::string &player, int size, int seconds,
                       long long finishedMs) = 0;
  // Each player's best on a board since a moment, fastest first (ties: the earlier).
  virtual std::vector<BestRow> bests(int size, long long sinceMs, int offset, int limit) = 0;
  virtual std::optional<int> bestOf(const std::string &player, int size, long long sinceMs) = 0;
  // How many players have a better best than `seconds`.
  virtual int playersFaster(int size, long long sinceMs, int seconds) = 0;

  // A verified time on a day's board; durable when it returns. True when it counts: the
  // player's first of that day (a later one is practice and not stored).
  virtual bool addDailyTime(const std::string &day, const std::string &attempt,
                            const std::string &player, int size, int seconds,
                            long long finishedMs) = 0;
  // The day's board, fastest first (ties: the earlier).
  virtual std::vector<BestRow> dailyBests(const std::string &day, int offset, int limit) = 0;
  virtual std::optional<int> dailyOf(const std::string &player, const std::string &day) = 0;
  virtual int dailyFaster(const std::string &day, int seconds) = 0;
};

// "sqlite:FILE" or "postgresql://..." (also "postgres://..."); throws StoreError.
std::unique_ptr<BoardStore> OpenStore(const std::string &address);

// The schema's versions, each a list of statements both backends take.
const std::vector<std::vector<std::string>> &Migrations();

} // namespace plv::server

#include "server/BoardStore.hpp"

namespace plv::server {

// Append only: a version once shipped is never edited; a change is a new version.
const std::vector<std::vector<std::string>> &Migrations() {
  static const std::vector<std::vector<std::string>> versions = {
      // 1: players, the attempts handed out, the verified times.
      {
          "CREATE TABLE players (id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL, "
          "name TEXT NOT NULL)",
          "CREATE TABLE attempts (id TEXT PRIMARY KEY, player TEXT NOT NULL, seed TEXT NOT NULL, "
          "size INTEGER NOT NULL, issued_ms BIGINT NOT NULL, used INTEGER NOT NULL DEFAULT 0)",
          "CREATE INDEX attempts_player ON attempts (player)",
          "CREATE TABLE times (attempt TEXT PRIMARY KEY, player TEXT NOT NULL, "
          "size INTEGER NOT NULL, seconds INTEGER NOT NULL, finished_ms BIGINT NOT NULL)",
          "CREATE INDEX times_board ON times (size, finished_ms, seconds)",
          "CREATE INDEX times_player ON times (player, size)",
      },
      // 2: the daily board. An attempt may be on a day's board; one played offline comes
      // with the device's own id, at most one a player and day. A player's first finished
      // attempt of a day is their time on that day's board.
      {
          "ALTER TABLE attempts ADD COLUMN day TEXT NOT NULL DEFAULT ''",
          "ALTER TABLE attempts ADD COLUMN offline INTEGER NOT NULL DEFAULT 0",
          "CREATE UNIQUE INDEX attempts_offline_daily ON attempts (player, day) WHERE offline = 1",
          "CREATE TABLE daily_times (day TEXT NOT NULL, player TEXT NOT NULL, "
          "attempt TEXT NOT NULL, size INTEGER NOT NULL, seconds INTEGER NOT NULL, "
          "finished_ms BIGINT NOT NULL, PRIMARY KEY (day, player))",
          "CREATE INDEX daily_board ON daily_times (day, seconds, finished_ms)",
      },
  };
  return versions;
}

} // namespace plv::server

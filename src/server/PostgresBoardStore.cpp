// The PostgreSQL backend (libpqxx): one connection per server process. Several processes may
// share one database: the schema's migration takes an advisory lock, and an attempt is
// claimed by one conditional update, so two processes never both count it.
#include "server/BoardStore.hpp"

#include <pqxx/pqxx>

#include <mutex>
#include <type_traits>

namespace plv::server {

namespace {

constexpr long long kMigrationLock = 0x706c6f7672; // any number of this program's own

// Each method runs its work inside guarded() as one transaction. A pqxx::work destroyed without
// commit() rolls back, so an exception midway leaves the database as it was.
class PostgresBoardStore : public BoardStore {
public:
  // The try covers the initialiser list, since db_ connects there, before the body could catch
  // anything.
  explicit PostgresBoardStore(const std::string &address) try : db_(address) {
  } catch (const std::exception &e) {
    throw StoreError(std::string("cannot connect to PostgreSQL: ") + e.what());
  }

  int migrate() override {
    return guarded([&] {
      pqxx::work w(db_);
      // Held until the transaction ends. A second process starting at the same time waits here,
      // then reads the version the first one committed and finds nothing left to do.
      w.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
      w.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
      int have = w.exec("SELECT COALESCE(MAX(version), 0) FROM schema_version")[0][0].as<int>();
      const auto &all = Migrations();
      // Versions count from 1, the vector from 0: a database at version 1 runs only all[1], an
      // empty one runs everything.
      for (int v = have + 1; v <= static_cast<int>(all.size()); ++v) {
        for (const std::string &sql : all[static_cast<size_t>(v - 1)])
          w.exec(sql);
        w.exec_params("INSERT INTO schema_version (version) VALUES ($1)", v);
      }
      // PostgreSQL rolls back schema changes as well, so either every pending version is applied
      // and recorded or none is.
      w.commit();
      // A database already ahead of this program, say at 3 when it knows 2, is left alone and
      // reported as 3.
      return std::max(have, static_cast<int>(all.size()));
    });
  }

  std::optional<PlayerRow> player(const std::string &id) override {
    // The return type is spelled out because the two returns differ in type, which a lambda can't
    // deduce.
    return guarded([&]() -> std::optional<PlayerRow> {
      pqxx::work w(db_);
      pqxx::result r = w.exec_params("SELECT id, secret_hash, name FROM players WHERE id = $1", id);
      w.commit();
      if (r.empty())
        return std::nullopt;
      return PlayerRow{r[0][0].as<std::string>(), r[0][1].as<std::string>(),
                       r[0][2].as<std::string>()};
    });
  }

  void putPlayer(const PlayerRow &p) override {
    guarded([&] {
      pqxx::work w(db_);
      // For an existing id only the name changes; the stored secret hash stays, whatever
      // p.secretHash holds.
      w.exec_params("INSERT INTO players (id, secret_hash, name) VALUES ($1, $2, $3) "
                    "ON CONFLICT (id) DO UPDATE SET name = excluded.name",
                    p.id, p.secretHash, p.name);
      w.commit();
      return 0;
    });
  }

  bool deletePlayer(const std::string &id) override {
    return guarded([&] {
      pqxx::work w(db_);
      // The schema declares no foreign keys, so nothing cascades: each table that holds a player
      // id must be cleared here, and a new one needs its own line. The answer comes from the last
      // delete alone.
      w.exec_params("DELETE FROM times WHERE player = $1", id);
      w.exec_params("DELETE FROM daily_times WHERE player = $1", id);
      w.exec_params("DELETE FROM attempts WHERE player = $1", id);
      pqxx::result r = w.exec_params("DELETE FROM players WHERE id = $1", id);
      w.commit();
      return r.affected_rows() > 0;
    });
  }

  void addAttempt(const AttemptRow &a) override {
    guarded([&] {
      pqxx::work w(db_);
      // The seed is stored as text because the upper half of uint64_t doesn't fit a signed BIGINT.
      // The row starts unused and not offline, whatever a.used and a.offline say.
      w.exec_params("INSERT INTO attempts (id, player, seed, size, issued_ms, used, day) "
                    "VALUES ($1, $2, $3, $4, $5, 0, $6)",
                    a.id, a.player, std::to_string(a.seed), a.size, a.issuedMs, a.day);
      w.commit();
      return 0;
    });
  }

  bool addOfflineAttempt(const AttemptRow &a) override {
    return guarded([&] {
      pqxx::work w(db_);
      // Without a conflict target, the clause covers both the primary key and the unique index on
      // an offline attempt's player and day; either clash inserts no row and gives false. Being
      // stored as used, the attempt can't be claimed later.
      pqxx::result r = w.exec_params(
          "INSERT INTO attempts (id, player, seed, size, issued_ms, used, day, offline) "
          "VALUES ($1, $2, $3, $4, $5, 1, $6, 1) ON CONFLICT DO NOTHING",
          a.id, a.player, std::to_string(a.seed), a.size, a.issuedMs, a.day);
      w.commit();
      return r.affected_rows() == 1;
    });
  }

  std::optional<AttemptRow> attempt(const std::string &id) override {
    return guarded([&]() -> std::optional<AttemptRow> {
      pqxx::work w(db_);
      pqxx::result r = w.exec_params("SELECT id, player, seed, size, issued_ms, used, day, offline "
                                     "FROM attempts WHERE id = $1",
                                     id);
      w.commit();
      if (r.empty())
        return std::nullopt;
      AttemptRow a;
      a.id = r[0][0].as<std::string>();
      a.player = r[0][1].as<std::string>();
      a.seed = std::stoull(r[0][2].as<std::string>());
      a.size = r[0][3].as<int>();
      a.issuedMs = r[0][4].as<long long>();
      a.used = r[0][5].as<int>() != 0;
      a.day = r[0][6].as<std::string>();
      a.offline = r[0][7].as<int>() != 0;
      return a;
    });
  }

  bool claimAttempt(const std::string &id) override {
    return guarded([&] {
      pqxx::work w(db_);
      // The test and the change are one statement. Of two racing claims, the second waits for the
      // row, sees used = 1 and changes nothing. An unknown id also gives false.
      pqxx::result r = w.exec_params("UPDATE attempts SET used = 1 WHERE id = $1 AND used = 0", id);
      w.commit();
      return r.affected_rows() == 1;
    });
  }

  void addTime(const std::string &attempt, const std::string &player, int size, int seconds,
               long long finishedMs) override {
    guarded([&] {
      pqxx::work w(db_);
      // The attempt is the primary key, so a second time for the same one throws StoreError
      // instead of being ignored.
      w.exec_params("INSERT INTO times (attempt, player, size, seconds, finished_ms) "
                    "VALUES ($1, $2, $3, $4, $5)",
                    attempt, player, size, seconds, finishedMs);
      w.commit();
      return 0;
    });
  }

  std::vector<BestRow> bests(int size, long long sinceMs, int offset, int limit) override {
    return guarded([&] {
      pqxx::work w(db_);
      // The period filter applies before grouping, so a player's best is taken within the period
      // only. The player id comes last in the ordering so that full ties keep a fixed order from
      // page to page.
      pqxx::result r = w.exec_params(
          "SELECT t.player, p.name, MIN(t.seconds) AS best, MIN(t.finished_ms) AS first "
          "FROM times t JOIN players p ON p.id = t.player "
          "WHERE t.size = $1 AND t.finished_ms >= $2 GROUP BY t.player, p.name "
          "ORDER BY best, first, t.player LIMIT $3 OFFSET $4",
          size, sinceMs, limit, offset);
      w.commit();
      std::vector<BestRow> out;
      for (const auto &row : r)
        out.push_back({row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<int>()});
      return out;
    });
  }

  std::optional<int> bestOf(const std::string &player, int size, long long sinceMs) override {
    return guarded([&]() -> std::optional<int> {
      pqxx::work w(db_);
      pqxx::result r = w.exec_params("SELECT MIN(seconds) FROM times WHERE player = $1 AND "
                                     "size = $2 AND finished_ms >= $3",
                                     player, size, sinceMs);
      w.commit();
      // MIN without GROUP BY returns one row even when nothing matches, holding NULL, so the null
      // test is what detects a player with no times.
      if (r.empty() || r[0][0].is_null())
        return std::nullopt;
      return r[0][0].as<int>();
    });
  }

  int playersFaster(int size, long long sinceMs, int seconds) override {
    return guarded([&] {
      pqxx::work w(db_);
      // Grouping counts a player once however many fast times they have. The comparison is strict:
      // with bests of 50, 60 and 60, asking for 60 gives 1, so equal times get equal counts.
      pqxx::result r = w.exec_params(
          "SELECT COUNT(*) FROM (SELECT player FROM times WHERE size = $1 AND finished_ms >= $2 "
          "GROUP BY player HAVING MIN(seconds) < $3) AS faster",
          size, sinceMs, seconds);
      w.commit();
      return r[0][0].as<int>();
    });
  }

  bool addDailyTime(const std::string &day, const std::string &attempt, const std::string &player,
                    int size, int seconds, long long finishedMs) override {
    return guarded([&] {
      pqxx::work w(db_);
      // The first row for a day and player stays even if a later time is faster: 90 and then 70
      // keeps 90 and returns false.
      pqxx::result r = w.exec_params(
          "INSERT INTO daily_times (day, player, attempt, size, seconds, finished_ms) "
          "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (day, player) DO NOTHING",
          day, player, attempt, size, seconds, finishedMs);
      w.commit();
      return r.affected_rows() == 1;
    });
  }

  std::vector<BestRow> dailyBests(const std::string &day, int offset, int limit) override {
    return guarded([&] {
      pqxx::work w(db_);
      // No grouping is needed, as the primary key allows one row per day and player.
      pqxx::result r =
          w.exec_params("SELECT d.player, p.name, d.seconds FROM daily_times d "
                        "JOIN players p ON p.id = d.player WHERE d.day = $1 "
                        "ORDER BY d.seconds, d.finished_ms, d.player LIMIT $2 OFFSET $3",
                        day, limit, offset);
      w.commit();
      std::vector<BestRow> out;
      for (const auto &row : r)
        out.push_back({row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<int>()});
      return out;
    });
  }

  std::optional<int> dailyOf(const std::string &player, const std::string &day) override {
    return guarded([&]() -> std::optional<int> {
      pqxx::work w(db_);
      pqxx::result r = w.exec_params(
          "SELECT seconds FROM daily_times WHERE player = $1 AND day = $2", player, day);
      w.commit();
      // There is no aggregate here, so a missing time is an empty result, not a NULL as in bestOf.
      if (r.empty())
        return std::nullopt;
      return r[0][0].as<int>();
    });
  }

  int dailyFaster(const std::string &day, int seconds) override {
    return guarded([&] {
      pqxx::work w(db_);
      pqxx::result r = w.exec_params(
          "SELECT COUNT(*) FROM daily_times WHERE day = $1 AND seconds < $2", day, seconds);
      w.commit();
      return r[0][0].as<int>();
    });
  }

private:
  // Runs f under the lock and turns any other standard exception, from libpqxx or from parsing a
  // seed, into StoreError. The mutex isn't recursive, so f must not call another public method of
  // this store: that would deadlock.
  template <class F> std::invoke_result_t<F> guarded(F &&f) {
    std::lock_guard lock(mutex_);
    try {
      return f();
    } catch (const StoreError &) {
      throw;
    } catch (const std::exception &e) {
      throw StoreError(std::string("postgresql: ") + e.what());
    }
  }

  // A connection carries one transaction at a time, so the mutex must be held for as long as a
  // pqxx::work is open on it.
  pqxx::connection db_;
  std::mutex mutex_;
};

} // namespace

std::unique_ptr<BoardStore> OpenPostgresStore(const std::string &address) {
  return std::make_unique<PostgresBoardStore>(address);
}

} // namespace plv::server

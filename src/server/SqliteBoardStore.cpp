// The SQLite backend: one connection, in WAL mode with full syncs, so that a time is on
// disk before the server says it is stored.
#include "server/BoardStore.hpp"

#include <sqlite3.h>

#include <mutex>

namespace plv::server {

namespace {

// One prepared statement for the length of a scope: bind() fills the ? marks from left to right
// and can be chained, step() runs it, and the destructor finalizes it even when a bind or step
// throws. Errors are read from the connection, which keeps just the latest one, so the store's
// mutex has to be held while a Statement is in use.
class Statement {
public:
  Statement(sqlite3 *db, const char *sql) : db_(db) {
    // On failure SQLite leaves s_ null, so nothing is lost when the throw skips the destructor.
    if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK)
      throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(s_); }
  // A copy would finalize the same handle a second time.
  Statement(const Statement &) = delete;
  Statement &operator=(const Statement &) = delete;

  Statement &bind(const std::string &v) {
    // SQLite counts parameters from 1, hence ++n_ before use. SQLITE_TRANSIENT makes it copy the
    // bytes at once, so a temporary such as std::to_string(a.seed) may be gone by the time step()
    // runs.
    check(sqlite3_bind_text(s_, ++n_, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement &bind(long long v) {
    check(sqlite3_bind_int64(s_, ++n_, v));
    return *this;
  }
  // True while there is a row.
  bool step() {
    int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW)
      return true;
    // A write without result rows is done at its first step, so one call runs it whole; a lock
    // that outlasts the busy timeout or a broken constraint ends up here.
    if (rc != SQLITE_DONE)
      throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
    return false;
  }
  std::string text(int col) {
    // The pointer belongs to SQLite and lasts only until the next step, so the text is copied out.
    // A NULL column reads as an empty string.
    const unsigned char *t = sqlite3_column_text(s_, col);
    return t ? reinterpret_cast<const char *>(t) : "";
  }
  // A NULL column reads as 0 here; ask null() first where that would pass for a real value.
  long long integer(int col) { return sqlite3_column_int64(s_, col); }
  bool null(int col) { return sqlite3_column_type(s_, col) == SQLITE_NULL; }

private:
  void check(int rc) {
    if (rc != SQLITE_OK)
      throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
  }
  sqlite3 *db_;
  sqlite3_stmt *s_ = nullptr;
  int n_ = 0;
};

// The methods called from outside hold mutex_ from start to end, since they share one connection
// and sqlite3_changes() reports the last write made on it: another write slipping in between would
// change the answer. The mutex is not recursive, so these methods must not call one another; run()
// takes no lock and relies on its caller.
class SqliteBoardStore : public BoardStore {
public:
  explicit SqliteBoardStore(const std::string &file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      // Even a failed open usually yields a handle, which holds the message and must be closed
      // here, because the destructor does not run when a constructor throws.
      std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw StoreError("cannot open " + file + ": " + why);
    }
    // Several processes may share the file: wait for one another's writes.
    sqlite3_busy_timeout(db_, 5000);
    run("PRAGMA journal_mode=WAL");
    run("PRAGMA synchronous=FULL");
  }
  ~SqliteBoardStore() override { sqlite3_close(db_); }

  // Applies the missing migrations in one transaction, so a failure leaves the earlier schema in
  // place. With version 2 stored and 5 migrations, v runs over 3, 4 and 5, which are all[2] to
  // all[4], and 5 is returned.
  int migrate() override {
    std::lock_guard lock(mutex_);
    run("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    // IMMEDIATE takes the write lock before the version is read; otherwise two processes starting
    // together could both see the old version and both apply the same step.
    run("BEGIN IMMEDIATE");
    try {
      // MAX over an empty table is NULL; COALESCE turns it into 0, so a new file starts with the
      // first migration.
      Statement q(db_, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
      q.step();
      int have = static_cast<int>(q.integer(0));
      const auto &all = Migrations();
      for (int v = have + 1; v <= static_cast<int>(all.size()); ++v) {
        for (const std::string &sql : all[static_cast<size_t>(v - 1)])
          run(sql.c_str());
        Statement ins(db_, "INSERT INTO schema_version (version) VALUES (?)");
        ins.bind(static_cast<long long>(v)).step();
      }
      run("COMMIT");
      // A file at version 7 opened with 5 migrations skips the loop and reports 7.
      return std::max(have, static_cast<int>(all.size()));
    } catch (...) {
      // The statements of the try block are finalized by now. The result of the rollback is
      // ignored so that the first error is the one the caller sees.
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  std::optional<PlayerRow> player(const std::string &id) override {
    std::lock_guard lock(mutex_);
    Statement q(db_, "SELECT id, secret_hash, name FROM players WHERE id = ?");
    q.bind(id);
    if (!q.step())
      return std::nullopt;
    return PlayerRow{q.text(0), q.text(1), q.text(2)};
  }

  void putPlayer(const PlayerRow &p) override {
    std::lock_guard lock(mutex_);
    // For a known id only the name changes; the stored secret_hash stays as it was first written.
    Statement q(db_, "INSERT INTO players (id, secret_hash, name) VALUES (?, ?, ?) "
                     "ON CONFLICT (id) DO UPDATE SET name = excluded.name");
    q.bind(p.id).bind(p.secretHash).bind(p.name).step();
  }

  bool deletePlayer(const std::string &id) override {
    std::lock_guard lock(mutex_);
    run("BEGIN IMMEDIATE");
    try {
      // Rows that refer to the player go first and the player's own row last, in one transaction,
      // so that other connections see either everything or nothing of the player.
      Statement(db_, "DELETE FROM times WHERE player = ?").bind(id).step();
      Statement(db_, "DELETE FROM daily_times WHERE player = ?").bind(id).step();
      Statement(db_, "DELETE FROM attempts WHERE player = ?").bind(id).step();
      Statement(db_, "DELETE FROM players WHERE id = ?").bind(id).step();
      // Counts the latest DELETE only, the one on players, so an unknown id gives false.
      bool gone = sqlite3_changes(db_) > 0;
      run("COMMIT");
      return gone;
    } catch (...) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  void addAttempt(const AttemptRow &a) override {
    std::lock_guard lock(mutex_);
    Statement q(db_, "INSERT INTO attempts (id, player, seed, size, issued_ms, used, day) "
                     "VALUES (?, ?, ?, ?, ?, 0, ?)");
    // The seed travels as decimal text and is read back with stoull, because SQLite integers are
    // signed 64-bit and a value of 2^63 or more would not fit.
    q.bind(a.id).bind(a.player).bind(std::to_string(a.seed)).bind(static_cast<long long>(a.size));
    q.bind(a.issuedMs).bind(a.day).step();
  }

  bool addOfflineAttempt(const AttemptRow &a) override {
    std::lock_guard lock(mutex_);
    // Stored with used = 1 from the start, so claimAttempt() cannot claim it afterwards.
    Statement q(db_, "INSERT INTO attempts (id, player, seed, size, issued_ms, used, day, offline) "
                     "VALUES (?, ?, ?, ?, ?, 1, ?, 1) ON CONFLICT DO NOTHING");
    q.bind(a.id).bind(a.player).bind(std::to_string(a.seed)).bind(static_cast<long long>(a.size));
    q.bind(a.issuedMs).bind(a.day).step();
    // A conflicting row is skipped without an error and leaves 0 changes, so sending the same id
    // twice gives true, then false.
    return sqlite3_changes(db_) == 1;
  }

  std::optional<AttemptRow> attempt(const std::string &id) override {
    std::lock_guard lock(mutex_);
    Statement q(db_, "SELECT id, player, seed, size, issued_ms, used, day, offline FROM attempts "
                     "WHERE id = ?");
    q.bind(id);
    if (!q.step())
      return std::nullopt;
    AttemptRow a;
    a.id = q.text(0);
    a.player = q.text(1);
    a.seed = std::stoull(q.text(2));
    a.size = static_cast<int>(q.integer(3));
    a.issuedMs = q.integer(4);
    a.used = q.integer(5) != 0;
    a.day = q.text(6);
    a.offline = q.integer(7) != 0;
    return a;
  }

  bool claimAttempt(const std::string &id) override {
    std::lock_guard lock(mutex_);
    // Test and mark are one UPDATE: of two callers racing for an attempt, one changes the row and
    // gets true, the other finds used = 1 and gets false, as does an unknown id.
    Statement(db_, "UPDATE attempts SET used = 1 WHERE id = ? AND used = 0").bind(id).step();
    return sqlite3_changes(db_) == 1;
  }

  void addTime(const std::string &attempt, const std::string &player, int size, int seconds,
               long long finishedMs) override {
    std::lock_guard lock(mutex_);
    Statement q(db_, "INSERT INTO times (attempt, player, size, seconds, finished_ms) "
                     "VALUES (?, ?, ?, ?, ?)");
    q.bind(attempt).bind(player).bind(static_cast<long long>(size));
    q.bind(static_cast<long long>(seconds)).bind(finishedMs).step();
  }

  std::vector<BestRow> bests(int size, long long sinceMs, int offset, int limit) override {
    std::lock_guard lock(mutex_);
    // One row per player. Equal bests are ordered by the player's earliest finish in the window
    // and then by id, which leaves no ties open, so pages cut by LIMIT and OFFSET do not overlap
    // while the table stands still.
    Statement q(db_, "SELECT t.player, p.name, MIN(t.seconds) AS best, MIN(t.finished_ms) AS "
                     "first FROM times t JOIN players p ON p.id = t.player "
                     "WHERE t.size = ? AND t.finished_ms >= ? GROUP BY t.player, p.name "
                     "ORDER BY best, first, t.player LIMIT ? OFFSET ?");
    q.bind(static_cast<long long>(size)).bind(sinceMs);
    // The limit is bound before the offset, following the SQL and not the parameter list.
    q.bind(static_cast<long long>(limit)).bind(static_cast<long long>(offset));
    std::vector<BestRow> out;
    while (q.step())
      out.push_back({q.text(0), q.text(1), static_cast<int>(q.integer(2))});
    return out;
  }

  std::optional<int> bestOf(const std::string &player, int size, long long sinceMs) override {
    std::lock_guard lock(mutex_);
    Statement q(db_, "SELECT MIN(seconds) FROM times WHERE player = ? AND size = ? AND "
                     "finished_ms >= ?");
    q.bind(player).bind(static_cast<long long>(size)).bind(sinceMs);
    // MIN without GROUP BY yields a row even when nothing matches, with NULL in it; without the
    // null test, a player with no time would appear to have 0 seconds.
    if (!q.step() || q.null(0))
      return std::nullopt;
    return static_cast<int>(q.integer(0));
  }

  int playersFaster(int size, long long sinceMs, int seconds) override {
    std::lock_guard lock(mutex_);
    // Grouping makes a player with several fast runs count once, by their best. The comparison is
    // strict: with bests of 30, 40, 40 and 50, asking for 40 gives 1, so equal times share a
    // place.
    Statement q(db_, "SELECT COUNT(*) FROM (SELECT player FROM times WHERE size = ? AND "
                     "finished_ms >= ? GROUP BY player HAVING MIN(seconds) < ?) AS faster");
    q.bind(static_cast<long long>(size)).bind(sinceMs).bind(static_cast<long long>(seconds));
    q.step();
    return static_cast<int>(q.integer(0));
  }

  bool addDailyTime(const std::string &day, const std::string &attempt, const std::string &player,
                    int size, int seconds, long long finishedMs) override {
    std::lock_guard lock(mutex_);
    // The first time of a player on a day stands: a later one, even a faster one, changes nothing
    // and returns false.
    Statement q(db_, "INSERT INTO daily_times (day, player, attempt, size, seconds, finished_ms) "
                     "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (day, player) DO NOTHING");
    q.bind(day).bind(player).bind(attempt).bind(static_cast<long long>(size));
    q.bind(static_cast<long long>(seconds)).bind(finishedMs).step();
    return sqlite3_changes(db_) == 1;
  }

  std::vector<BestRow> dailyBests(const std::string &day, int offset, int limit) override {
    std::lock_guard lock(mutex_);
    // No grouping as in bests(): a day holds at most one row per player.
    Statement q(db_, "SELECT d.player, p.name, d.seconds FROM daily_times d "
                     "JOIN players p ON p.id = d.player WHERE d.day = ? "
                     "ORDER BY d.seconds, d.finished_ms, d.player LIMIT ? OFFSET ?");
    q.bind(day).bind(static_cast<long long>(limit)).bind(static_cast<long long>(offset));
    std::vector<BestRow> out;
    while (q.step())
      out.push_back({q.text(0), q.text(1), static_cast<int>(q.integer(2))});
    return out;
  }

  std::optional<int> dailyOf(const std::string &player, const std::string &day) override {
    std::lock_guard lock(mutex_);
    Statement q(db_, "SELECT seconds FROM daily_times WHERE player = ? AND day = ?");
    q.bind(player).bind(day);
    // A plain column, unlike MIN in bestOf(), gives no row at all when there is no time.
    if (!q.step())
      return std::nullopt;
    return static_cast<int>(q.integer(0));
  }

  int dailyFaster(const std::string &day, int seconds) override {
    std::lock_guard lock(mutex_);
    Statement q(db_, "SELECT COUNT(*) FROM daily_times WHERE day = ? AND seconds < ?");
    q.bind(day).bind(static_cast<long long>(seconds));
    q.step();
    return static_cast<int>(q.integer(0));
  }

private:
  // For SQL without parameters. The message is allocated by SQLite, so it is copied and freed
  // before the throw.
  void run(const char *sql) {
    char *error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      std::string why = error ? error : "unknown error";
      sqlite3_free(error);
      throw StoreError("sqlite: " + why);
    }
  }

  sqlite3 *db_ = nullptr;
  std::mutex mutex_;
};

} // namespace

// Opens the file and sets its modes but creates no tables; migrate() has to run before the other
// calls.
std::unique_ptr<BoardStore> OpenSqliteStore(const std::string &file) {
  return std::make_unique<SqliteBoardStore>(file);
}

} // namespace plv::server

/*
 * Reads and writes settings through two prepared statements that live as long as the connection. A
 * null db_ marks memory mode, in which the getters and setters go to fallback_. open() leaves
 * either the connection and both statements ready or all three null, and the other methods rely on
 * that. Each use binds, steps and then resets its statement, because SQLite refuses new bindings
 * on one that is still mid-step.
 */
#include "standins/SqliteStore.hpp"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

namespace plv {

namespace {
bool exec(sqlite3 *db, const char *sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}
} // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::path(path_).parent_path();
  if (!dir.empty())
    std::filesystem::create_directories(dir, ec);
  if (open())
    return;
  // Unreadable or corrupt: keep the bad file for whoever wants to look at it, start empty.
  std::string aside = path_ + ".corrupt-" + std::to_string(std::time(nullptr));
  // open() has closed its failed connection by now, so this store does not hold the file during
  // the rename. The call also sets ec afresh, replacing any error from creating the folder.
  std::filesystem::rename(path_, aside, ec);
  std::fprintf(stderr, "plovrantis: warning: settings store %s was unreadable; %s\n", path_.c_str(),
               ec ? "starting with an empty store in memory"
                  : ("moved aside to " + aside + ", starting empty").c_str());
  warned_ = true;
  if (ec || !open())
    close();
}

SqliteStore::~SqliteStore() { close(); }

bool SqliteStore::open() {
  close();
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails, and it still has to be
    // closed.
    close();
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  sqlite3_stmt *check = nullptr;
  // Opening alone does not read the content, so a file that is no database is found out here. An
  // intact one answers with the single row "ok".
  bool ok = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW &&
            std::string(reinterpret_cast<const char *>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  // The table has to exist before the two statements that name it can be prepared.
  ok = ok && exec(db_, "PRAGMA synchronous=FULL") &&
       exec(db_, "CREATE TABLE IF NOT EXISTS settings("
                 "key TEXT PRIMARY KEY NOT NULL, is_int INTEGER NOT NULL, value)") &&
       sqlite3_prepare_v2(db_, "SELECT is_int, value FROM settings WHERE key = ?1", -1, &get_,
                          nullptr) == SQLITE_OK &&
       sqlite3_prepare_v2(db_,
                          "INSERT OR REPLACE INTO settings(key, is_int, value) "
                          "VALUES(?1, ?2, ?3)",
                          -1, &put_, nullptr) == SQLITE_OK;
  if (!ok)
    close();
  return ok;
}

// The statements go first, since sqlite3_close refuses a connection that still has some.
// Finalizing null does nothing, so calling this twice is allowed.
void SqliteStore::close() {
  sqlite3_finalize(get_);
  sqlite3_finalize(put_);
  get_ = put_ = nullptr;
  if (db_)
    sqlite3_close(db_);
  db_ = nullptr;
}

void SqliteStore::warnWrite() {
  if (warned_)
    return;
  warned_ = true;
  std::fprintf(stderr, "plovrantis: warning: cannot write settings store %s: %s\n", path_.c_str(),
               db_ ? sqlite3_errmsg(db_) : "not open");
}

std::optional<long long> SqliteStore::getInt(std::string_view key) {
  if (!db_)
    return fallback_.getInt(key);
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  std::optional<long long> out;
  // A key stored as a string has is_int 0 and reads as absent here; nothing is converted.
  if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_int(get_, 0) == 1)
    out = sqlite3_column_int64(get_, 1);
  sqlite3_reset(get_);
  return out;
}

std::optional<std::string> SqliteStore::getString(std::string_view key) {
  if (!db_)
    return fallback_.getString(key);
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  std::optional<std::string> out;
  if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_int(get_, 0) == 0) {
    const unsigned char *t = sqlite3_column_text(get_, 1);
    // The byte count, taken after the text, keeps zero bytes inside the value.
    out = std::string(t ? reinterpret_cast<const char *>(t) : "",
                      static_cast<size_t>(sqlite3_column_bytes(get_, 1)));
  }
  sqlite3_reset(get_);
  return out;
}

void SqliteStore::setInt(std::string_view key, long long value) {
  if (!db_)
    return fallback_.setInt(key, value);
  // SQLITE_TRANSIENT makes SQLite copy the key, so the view needs no terminating zero. The key's
  // old row is replaced, whichever kind it held.
  sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(put_, 2, 1);
  sqlite3_bind_int64(put_, 3, value);
  if (sqlite3_step(put_) != SQLITE_DONE) {
    warnWrite();
    fallback_.setInt(key, value);
  }
  sqlite3_reset(put_);
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
  if (!db_)
    return fallback_.setString(key, value);
  sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(put_, 2, 0);
  sqlite3_bind_text(put_, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(put_) != SQLITE_DONE) {
    warnWrite();
    fallback_.setString(key, value);
  }
  sqlite3_reset(put_);
}

} // namespace plv

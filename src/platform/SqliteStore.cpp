#include "platform/SqliteStore.hpp"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace plv {

namespace {
// Why the folder cannot hold the store, or empty when it can.
std::string folderProblem(const std::filesystem::path &dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir)) {
    if (std::filesystem::exists(dir))
      return "it is not a folder";
    return ec ? ec.message() : "it cannot be made";
  }
  if (::access(dir.c_str(), W_OK | X_OK) != 0)
    return std::strerror(errno);
  return {};
}
} // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
  std::filesystem::path dir = std::filesystem::path(path_).parent_path();
  if (dir.empty())
    dir = ".";
  if (std::string why = folderProblem(dir); !why.empty()) {
    warn("data folder " + dir.string() + " cannot be made or written (" + why +
         "); settings are kept in memory only");
    return;
  }
  Opened r = Opened::Busy;
  for (int attempt = 0; attempt < kOpenAttempts && r == Opened::Busy; ++attempt)
    r = open();
  if (r == Opened::Corrupt) {
    // Keep the bad file for whoever wants to look at it, start empty.
    std::error_code ec;
    std::string aside = path_ + ".corrupt-" + std::to_string(std::time(nullptr));
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
      playOnInMemory("settings store " + path_ + " was unreadable (" + error_ +
                     ") and cannot be moved aside: " + ec.message());
      return;
    }
    warn("settings store " + path_ + " was unreadable (" + error_ + "); moved aside to " + aside +
         ", starting empty");
    r = open();
  }
  if (r == Opened::Ok && !readAll(db_))
    playOnInMemory("cannot read settings store " + path_ + ": " + sqlite3_errmsg(db_));
  else if (r == Opened::Busy)
    playOnInMemory("settings store " + path_ + " is locked by another process");
  else if (r != Opened::Ok && !std::filesystem::exists(path_))
    warn("data folder " + dir.string() + " cannot be made or written (" + error_ +
         "); settings are kept in memory only");
  else if (r != Opened::Ok)
    playOnInMemory("cannot open settings store " + path_ + ": " + error_);
}

SqliteStore::~SqliteStore() { close(); }

SqliteStore::Opened SqliteStore::open() {
  close();
  auto failed = [this](int rc) {
    error_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    close();
    int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
      return Opened::Busy;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
      return Opened::Corrupt;
    return Opened::Failed;
  };
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK)
    return failed(rc);
  sqlite3_busy_timeout(db_, kBusyMilliseconds);
  sqlite3_stmt *check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_step(check);
  if (rc == SQLITE_ROW) {
    const unsigned char *verdict = sqlite3_column_text(check, 0);
    bool ok = verdict && std::strcmp(reinterpret_cast<const char *>(verdict), "ok") == 0;
    if (!ok)
      error_ = verdict ? reinterpret_cast<const char *>(verdict) : "integrity check failed";
    sqlite3_finalize(check);
    if (!ok) {
      close();
      return Opened::Corrupt;
    }
    rc = SQLITE_OK;
  } else {
    sqlite3_finalize(check);
  }
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS settings("
                      "key TEXT PRIMARY KEY NOT NULL, is_int INTEGER NOT NULL, value)",
                      nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db_,
                            "INSERT OR REPLACE INTO settings(key, is_int, value) "
                            "VALUES(?1, ?2, ?3)",
                            -1, &put_, nullptr);
  if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1)
    rc = SQLITE_READONLY;
  return rc == SQLITE_OK ? Opened::Ok : failed(rc);
}

void SqliteStore::close() {
  sqlite3_finalize(put_);
  put_ = nullptr;
  if (db_)
    sqlite3_close(db_);
  db_ = nullptr;
}

bool SqliteStore::readAll(sqlite3 *db) {
  sqlite3_stmt *all = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, is_int, value FROM settings", -1, &all, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(all);
    return false;
  }
  MemoryStore read;
  int rc;
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    const unsigned char *key = sqlite3_column_text(all, 0);
    std::string_view k(key ? reinterpret_cast<const char *>(key) : "",
                       static_cast<size_t>(sqlite3_column_bytes(all, 0)));
    if (sqlite3_column_int(all, 1) == 1) {
      read.setInt(k, sqlite3_column_int64(all, 2));
    } else {
      const unsigned char *t = sqlite3_column_text(all, 2);
      read.setString(k, std::string_view(t ? reinterpret_cast<const char *>(t) : "",
                                         static_cast<size_t>(sqlite3_column_bytes(all, 2))));
    }
  }
  sqlite3_finalize(all);
  if (rc != SQLITE_DONE)
    return false;
  memory_ = std::move(read);
  return true;
}

void SqliteStore::warn(const std::string &what) {
  if (warned_)
    return;
  warned_ = true;
  std::fprintf(stderr, "plovrantis: warning: %s\n", what.c_str());
}

void SqliteStore::playOnInMemory(const std::string &why) {
  // What the file holds is still worth playing on with, if it can be read at all.
  bool read = false;
  if (db_) {
    read = readAll(db_);
  } else {
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db, kBusyMilliseconds);
      read = readAll(db);
    }
    sqlite3_close(db);
  }
  close();
  warn(why + (read ? "; playing on with the values read, changes are not stored"
                   : "; playing on with settings in memory only, the file is left as it is"));
}

bool SqliteStore::put(std::string_view key, bool isInt, long long i, std::string_view s) {
  bool stored = false;
  if (db_) {
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(put_, 2, isInt ? 1 : 0);
    if (isInt)
      sqlite3_bind_int64(put_, 3, i);
    else
      sqlite3_bind_text(put_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    stored = sqlite3_step(put_) == SQLITE_DONE;
    sqlite3_reset(put_);
    // Waiting on every later set would freeze the game each time: from here on, memory.
    if (!stored)
      playOnInMemory("cannot write settings store " + path_ + ": " + sqlite3_errmsg(db_));
  }
  if (isInt)
    memory_.setInt(key, i);
  else
    memory_.setString(key, s);
  return stored;
}

std::optional<long long> SqliteStore::getInt(std::string_view key) { return memory_.getInt(key); }

std::optional<std::string> SqliteStore::getString(std::string_view key) {
  return memory_.getString(key);
}

bool SqliteStore::setInt(std::string_view key, long long value) {
  return put(key, true, value, {});
}

bool SqliteStore::setString(std::string_view key, std::string_view value) {
  return put(key, false, 0, value);
}

} // namespace plv

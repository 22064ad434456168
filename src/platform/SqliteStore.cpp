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
    // A folder that cannot be written may still hold the progress: play on with it.
    bool read = std::filesystem::is_regular_file(path_) && readOnly();
    warn("data folder " + dir.string() + " cannot be made or written (" + why + "); " +
         (read ? "the saved progress is read from it, changes are kept in memory only"
               : "settings are kept in memory only"));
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
  else if (r == Opened::ReadOnly)
    playOnInMemory("settings store " + path_ + " is read-only");
  else if (r != Opened::Ok && !std::filesystem::exists(path_))
    warn("data folder " + dir.string() + " cannot be made or written (" + error_ +
         "); settings are kept in memory only");
  else if (r != Opened::Ok)
    playOnInMemory("cannot open settings store " + path_ + ": " + error_);
}

SqliteStore::~SqliteStore() {
  finish();
  close();
}

bool SqliteStore::readOnly() {
  sqlite3 *db = nullptr;
  bool read = false;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    read = readAll(db);
  }
  sqlite3_close(db);
  return read;
}

SqliteStore::Opened SqliteStore::open() {
  close();
  auto failed = [this](int rc) {
    // The connection's own message says "not an error" for a failure found by our checks.
    error_ = db_ && sqlite3_errcode(db_) == rc ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    close();
    int primary = rc & 0xff;
    if (primary == SQLITE_READONLY)
      return Opened::ReadOnly;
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
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db_, "SELECT is_int, value FROM settings WHERE key = ?1", -1, &get_,
                            nullptr);
  if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1)
    rc = SQLITE_READONLY;
  return rc == SQLITE_OK ? Opened::Ok : failed(rc);
}

void SqliteStore::close() {
  sqlite3_finalize(put_);
  sqlite3_finalize(get_);
  put_ = get_ = nullptr;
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
  haveRead_ = true;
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
  // Once read, memory holds the file and every set since: keep that.
  bool read = haveRead_ || (db_ ? readAll(db_) : readOnly());
  close();
  warn(why + (read ? "; playing on with the values read, changes are not stored"
                   : "; playing on with settings in memory only, the file is left as it is"));
}

void SqliteStore::remember(std::string_view key, const StoredValue &v) {
  v.isInt ? memory_.setInt(key, v.i) : memory_.setString(key, v.s);
}

SqliteStore::Written SqliteStore::write(const Pending &p, int waitMs, StoredValue &result) {
  sqlite3_busy_timeout(db_, waitMs);
  auto outcome = [](int rc) {
    int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
      return Written::Busy;
    return rc == SQLITE_DONE || rc == SQLITE_OK ? Written::Done : Written::Failed;
  };
  auto putValue = [this](const std::string &key, const StoredValue &v) {
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(put_, 2, v.isInt ? 1 : 0);
    if (v.isInt)
      sqlite3_bind_int64(put_, 3, v.i);
    else
      sqlite3_bind_text(put_, 3, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(put_);
    sqlite3_reset(put_);
    return rc;
  };
  if (!p.change) {
    result = p.value;
    return outcome(putValue(p.key, p.value));
  }
  // Read and write under one write lock: whatever another copy wrote in between counts.
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK)
    return outcome(rc);
  std::optional<StoredValue> now;
  sqlite3_bind_text(get_, 1, p.key.data(), static_cast<int>(p.key.size()), SQLITE_TRANSIENT);
  rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) {
    if (sqlite3_column_int(get_, 0) == 1) {
      now = StoredValue::number(sqlite3_column_int64(get_, 1));
    } else {
      const unsigned char *t = sqlite3_column_text(get_, 1);
      now = StoredValue::text(std::string_view(t ? reinterpret_cast<const char *>(t) : "",
                                               static_cast<size_t>(sqlite3_column_bytes(get_, 1))));
    }
    rc = SQLITE_DONE;
  }
  sqlite3_reset(get_);
  if (rc == SQLITE_DONE) {
    result = p.change(now);
    rc = putValue(p.key, result);
  }
  if (rc == SQLITE_DONE)
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK && rc != SQLITE_DONE)
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return outcome(rc);
}

bool SqliteStore::put(Pending p) {
  // The game goes on with the value at once, whatever the file does.
  StoredValue local = p.change ? p.change(get(p.key)) : p.value;
  remember(p.key, local);
  if (!db_)
    return false;
  if (!waiting_.empty()) {
    // Behind the ones that wait: the file gets them in the order they were set.
    waiting_.push_back(std::move(p));
    retry();
    return db_ != nullptr;
  }
  StoredValue result;
  switch (write(p, kWriteWaitMilliseconds, result)) {
  case Written::Done:
    remember(p.key, result);
    return true;
  case Written::Busy:
    waiting_.push_back(std::move(p));
    nextTry_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRetryMilliseconds);
    if (!toldBusy_) {
      toldBusy_ = true;
      std::fprintf(stderr,
                   "plovrantis: warning: settings store %s is busy (another process holds it); "
                   "changes are kept and written when it is free\n",
                   path_.c_str());
    }
    return true;
  case Written::Failed:
    break;
  }
  playOnInMemory("cannot write settings store " + path_ + ": " + sqlite3_errmsg(db_));
  return false;
}

void SqliteStore::flush(int waitMs) {
  while (!waiting_.empty() && db_) {
    const Pending &p = waiting_.front();
    StoredValue result;
    Written w = write(p, waitMs, result);
    if (w == Written::Busy) {
      nextTry_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRetryMilliseconds);
      return;
    }
    if (w == Written::Failed) {
      // Every value is still in memory; the warning says that they stay there.
      waiting_.clear();
      playOnInMemory("cannot write settings store " + path_ + ": " + sqlite3_errmsg(db_));
      return;
    }
    // A change made against the file may have merged another copy's value: keep that, unless a
    // later set of the same key is still to come.
    bool later = false;
    for (size_t k = 1; k < waiting_.size() && !later; ++k)
      later = waiting_[k].key == p.key;
    if (p.change && !later)
      remember(p.key, result);
    waiting_.pop_front();
  }
}

void SqliteStore::retry() {
  if (waiting_.empty() || std::chrono::steady_clock::now() < nextTry_)
    return;
  flush(0);
}

void SqliteStore::finish() {
  auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kQuitWaitMilliseconds);
  while (!waiting_.empty() && db_ && std::chrono::steady_clock::now() < deadline)
    flush(kRetryMilliseconds);
  if (waiting_.empty())
    return;
  std::string keys;
  for (const Pending &p : waiting_)
    if (keys.find(" " + p.key + ",") == std::string::npos)
      keys += " " + p.key + ",";
  keys.pop_back();
  std::fprintf(stderr,
               "plovrantis: warning: settings store %s stayed locked by another process for %d "
               "s; %zu changes are not stored:%s\n",
               path_.c_str(), kQuitWaitMilliseconds / 1000, waiting_.size(), keys.c_str());
  waiting_.clear();
}

std::optional<long long> SqliteStore::getInt(std::string_view key) { return memory_.getInt(key); }

std::optional<std::string> SqliteStore::getString(std::string_view key) {
  return memory_.getString(key);
}

bool SqliteStore::setInt(std::string_view key, long long value) {
  return put({std::string(key), StoredValue::number(value), {}});
}

bool SqliteStore::setString(std::string_view key, std::string_view value) {
  return put({std::string(key), StoredValue::text(value), {}});
}

bool SqliteStore::change(std::string_view key, const Change &change) {
  return put({std::string(key), StoredValue::number(0), change});
}

} // namespace plv

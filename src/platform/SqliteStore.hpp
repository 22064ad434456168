// SqliteStore: the settings store as an SQLite database in the data folder.
//
// Each set is one committed statement with full sync, so a value is on disk when the call
// returns; a change (SettingsStore::change) reads and writes its key in one transaction, so
// two copies of the game on one folder merge their records. Only a file that SQLite reports
// as corrupt or not a database is moved aside (with one warning on stderr) and replaced by an
// empty one.
//
// A store that another process keeps locked while the game opens it is waited for, then read
// as it is and left alone. One that is locked while the game writes keeps the value in memory
// and in a queue, said once on stderr: the queue is written, in order, as soon as the lock is
// gone (retry(), each frame) and at the latest before the game quits (finish()). A data folder
// or a file that cannot be written leaves the game with what it could read, in memory; that is
// said once, and every set after that reports that its value was not stored.
#pragma once

#include "platform/Settings.hpp"

#include <chrono>
#include <deque>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace plv {

class SqliteStore : public SettingsStore {
public:
  // Opens (or creates) the database at `path`; never fails: the worst case is a memory
  // store with a warning.
  explicit SqliteStore(std::string path);
  ~SqliteStore() override;

  std::optional<long long> getInt(std::string_view key) override;
  std::optional<std::string> getString(std::string_view key) override;
  bool setInt(std::string_view key, long long value) override;
  bool setString(std::string_view key, std::string_view value) override;
  bool change(std::string_view key, const Change &change) override;
  size_t waiting() const override { return waiting_.size(); }
  void retry() override;
  void finish() override;
  // True while sets reach the file.
  bool persistent() const { return db_ != nullptr; }

  // How long one attempt waits for another process's lock, and how many attempts opening makes.
  static constexpr int kBusyMilliseconds = 700;
  static constexpr int kOpenAttempts = 3;
  // A set waits this long before it joins the queue; short enough that no frame freezes.
  static constexpr int kWriteWaitMilliseconds = 200;
  // How often the queue is tried while it waits, and how long quitting waits for it at most.
  static constexpr int kRetryMilliseconds = 250;
  static constexpr int kQuitWaitMilliseconds = 5000;

private:
  enum class Opened { Ok, Busy, Corrupt, ReadOnly, Failed };
  enum class Written { Done, Busy, Failed };
  struct Pending {
    std::string key;
    StoredValue value; // a set's value
    Change change;     // or, when set, a change to make of the value on file
  };
  Opened open();
  void close();
  bool readAll(sqlite3 *db);
  bool readOnly();
  void warn(const std::string &what);
  void playOnInMemory(const std::string &why);
  bool put(Pending p);
  Written write(const Pending &p, int waitMs, StoredValue &result);
  void flush(int waitMs);
  void remember(std::string_view key, const StoredValue &v);
  std::string path_;
  sqlite3 *db_ = nullptr;
  sqlite3_stmt *put_ = nullptr, *get_ = nullptr;
  MemoryStore memory_; // what the file holds, and once it is out of reach every later set
  std::deque<Pending> waiting_;
  std::chrono::steady_clock::time_point nextTry_{};
  std::string error_; // SQLite's words for the last failure
  bool warned_ = false, toldBusy_ = false, haveRead_ = false;
};

} // namespace plv

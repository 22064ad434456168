// SqliteStore: the settings store as an SQLite database in the data folder.
//
// Each set is one committed statement with full sync, so a value is on disk when the call
// returns. Only a file that SQLite reports as corrupt or not a database is moved aside (with
// one warning on stderr) and replaced by an empty one. A store that another process keeps
// locked is waited for, then read as it is and left alone; a data folder that cannot be made
// or written leaves the game with a store in memory. Either says so once on stderr, and every
// set after that reports that its value was not stored.
#pragma once

#include "platform/Settings.hpp"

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
  // True while sets reach the file.
  bool persistent() const { return db_ != nullptr; }

  // How long one attempt waits for another process's lock, and how many attempts opening makes.
  static constexpr int kBusyMilliseconds = 700;
  static constexpr int kOpenAttempts = 3;

private:
  enum class Opened { Ok, Busy, Corrupt, Failed };
  Opened open();
  void close();
  bool readAll(sqlite3 *db);
  void warn(const std::string &what);
  void playOnInMemory(const std::string &why);
  bool put(std::string_view key, bool isInt, long long i, std::string_view s);
  std::string path_;
  sqlite3 *db_ = nullptr;
  sqlite3_stmt *put_ = nullptr;
  MemoryStore memory_; // what the file holds, and once it is out of reach every later set
  std::string error_;  // SQLite's words for the last failure
  bool warned_ = false;
};

} // namespace plv

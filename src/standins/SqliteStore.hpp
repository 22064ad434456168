// SqliteStore: the settings store as an SQLite database in the data folder.
//
// Each set is one committed statement with full sync, so a value is on disk when the call
// returns. A file that cannot be opened or fails its integrity check is moved aside with
// one warning on stderr, and the store starts empty.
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
  void setInt(std::string_view key, long long value) override;
  void setString(std::string_view key, std::string_view value) override;
  bool persistent() const { return db_ != nullptr; }

private:
  bool open();
  void close();
  void warnWrite();
  std::string path_;
  sqlite3 *db_ = nullptr;
  sqlite3_stmt *get_ = nullptr;
  sqlite3_stmt *put_ = nullptr;
  MemoryStore fallback_;
  bool warned_ = false;
};

} // namespace plv

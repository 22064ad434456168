// Settings: the persistent store of integers and strings by key (PlayerPrefs).
//
// An absent integer reads 0 and an absent string "". Every set is durable when it returns.
// Each set writes "save <key>=<value>" to the trace, followed by " (not stored)" when the
// store could not keep it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plv {

// What a backend implements: SQLite on the desktop, memory in tests and in the browser.
class SettingsStore {
public:
  virtual ~SettingsStore() = default;
  virtual std::optional<long long> getInt(std::string_view key) = 0;
  virtual std::optional<std::string> getString(std::string_view key) = 0;
  // False when the value could not be stored and lives in memory only.
  virtual bool setInt(std::string_view key, long long value) = 0;
  virtual bool setString(std::string_view key, std::string_view value) = 0;
};

class MemoryStore : public SettingsStore {
public:
  std::optional<long long> getInt(std::string_view key) override;
  std::optional<std::string> getString(std::string_view key) override;
  bool setInt(std::string_view key, long long value) override;
  bool setString(std::string_view key, std::string_view value) override;

private:
  struct Entry {
    std::string key;
    bool isInt;
    long long i;
    std::string s;
  };
  Entry *find(std::string_view key);
  std::vector<Entry> entries_;
};

class PlayerPrefs {
public:
  static int GetInt(std::string_view key, int fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static bool HasKey(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static void SetString(std::string_view key, std::string_view value);
  // Replaces the store (null: a fresh memory store).
  static void use(std::unique_ptr<SettingsStore> store);
  static SettingsStore &store();
};

} // namespace plv

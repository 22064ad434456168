// Settings: the persistent store of integers and strings by key (PlayerPrefs).
//
// An absent integer reads 0 and an absent string "". Every set is durable when it returns,
// unless the store is busy: then it waits in memory and is written, in order, once it is free.
// Each set writes "save <key>=<value>" to the trace, followed by " (not stored)" when the
// store could not keep it, or " (waiting for the store)" when another process holds the
// store and the value is written once it lets go.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plv {

// One stored value: a whole number or a text.
struct StoredValue {
  bool isInt = true;
  long long i = 0;
  std::string s;
  static StoredValue number(long long v) { return {true, v, {}}; }
  static StoredValue text(std::string_view v) { return {false, 0, std::string(v)}; }
};

// What a backend implements: SQLite on the desktop, memory in tests, the page's storage in
// the browser.
class SettingsStore {
public:
  // Makes the new value from the one stored now (none when the key is absent).
  using Change = std::function<StoredValue(const std::optional<StoredValue> &now)>;

  virtual ~SettingsStore() = default;
  virtual std::optional<long long> getInt(std::string_view key) = 0;
  virtual std::optional<std::string> getString(std::string_view key) = 0;
  // False when the value could not be stored and lives in memory only.
  virtual bool setInt(std::string_view key, long long value) = 0;
  virtual bool setString(std::string_view key, std::string_view value) = 0;
  // Reads the key as the backing file holds it now, which another copy of the game may have
  // written since this one read it, and writes what `change` makes of it in one transaction:
  // a record kept this way merges both copies' changes instead of the last one winning.
  virtual bool change(std::string_view key, const Change &change);

  // Values set while another process held the store, not yet written.
  virtual size_t waiting() const { return 0; }
  // Tries once more to write them, without waiting; cheap when there are none.
  virtual void retry() {}
  // Writes them before the game quits, waiting for the store a bounded time.
  virtual void finish() {}

protected:
  std::optional<StoredValue> get(std::string_view key);
  bool set(std::string_view key, const StoredValue &v);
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
  // The stored value changed in one step with what the file holds now (SettingsStore::change);
  // traced as a set of the value it makes here.
  static void Change(std::string_view key, const SettingsStore::Change &change);
  // Replaces the store (null: a fresh memory store).
  static void use(std::unique_ptr<SettingsStore> store);
  static SettingsStore &store();
};

} // namespace plv

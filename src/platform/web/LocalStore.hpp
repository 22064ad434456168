// LocalStore: the settings store in the browser's local storage, one entry a key under a
// prefix, each set written through at once so closing the tab loses nothing.
//
// An entry that cannot be read back (a hand edit, a newer build's) is set aside on its own:
// moved to the same key under the aside prefix ("plovrantis-unreadable:level"), where this
// game never reads but a person can recover it; every other entry is kept. That is said in one
// line on the console, and setAside() lets the page say so in the player's language. Storage
// that is refused or full (private browsing) keeps the values for this visit only, said once.
#pragma once

#include "platform/Settings.hpp"

#include <string>

namespace plv {

class LocalStore : public SettingsStore {
public:
  explicit LocalStore(std::string prefix);
  std::optional<long long> getInt(std::string_view key) override;
  std::optional<std::string> getString(std::string_view key) override;
  // False when the browser's storage did not take it (kept for this visit only).
  bool setInt(std::string_view key, long long value) override;
  bool setString(std::string_view key, std::string_view value) override;
  // Another tab of the game may have written the entry since this one read it.
  bool change(std::string_view key, const Change &change) override;
  // Entries that could not be read and were moved aside when the store opened.
  int setAside() const { return setAside_; }

  // How an entry is kept: "i:<decimal>" or "s:<text>". False for anything else.
  static std::string encodeInt(long long value);
  static std::string encodeString(std::string_view value);
  static bool decode(const std::string &stored, bool &isInt, long long &i, std::string &s);

private:
  bool write(std::string_view key, const std::string &stored);
  std::string prefix_;
  MemoryStore memory_; // what this visit knows; the page's storage follows it
  bool saving_ = true;
  int setAside_ = 0;
};

} // namespace plv

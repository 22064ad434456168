// LocalStore: the settings store in the browser's local storage, one entry a key under a
// prefix, each set written through at once so closing the tab loses nothing.
//
// Entries that cannot be read back are handled as the desktop handles a corrupt file: one
// warning, the store starts empty, the game goes on. Storage that is refused or full
// (private browsing) keeps the values for this visit only, said once.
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

  // How an entry is kept: "i:<decimal>" or "s:<text>". False for anything else.
  static std::string encodeInt(long long value);
  static std::string encodeString(std::string_view value);
  static bool decode(const std::string &stored, bool &isInt, long long &i, std::string &s);

private:
  bool write(std::string_view key, const std::string &stored);
  std::string prefix_;
  MemoryStore memory_; // what this visit knows; the page's storage follows it
  bool saving_ = true;
};

} // namespace plv

#include "platform/Settings.hpp"
#include "platform/Log.hpp"

#include <climits>

namespace plv {

MemoryStore::Entry *MemoryStore::find(std::string_view key) {
  for (auto &e : entries_)
    if (e.key == key)
      return &e;
  return nullptr;
}

std::optional<long long> MemoryStore::getInt(std::string_view key) {
  Entry *e = find(key);
  if (!e || !e->isInt)
    return std::nullopt;
  return e->i;
}

std::optional<std::string> MemoryStore::getString(std::string_view key) {
  Entry *e = find(key);
  if (!e || e->isInt)
    return std::nullopt;
  return e->s;
}

bool MemoryStore::setInt(std::string_view key, long long value) {
  if (Entry *e = find(key))
    *e = {e->key, true, value, {}};
  else
    entries_.push_back({std::string(key), true, value, {}});
  return true;
}

bool MemoryStore::setString(std::string_view key, std::string_view value) {
  if (Entry *e = find(key))
    *e = {e->key, false, 0, std::string(value)};
  else
    entries_.push_back({std::string(key), false, 0, std::string(value)});
  return true;
}

std::optional<StoredValue> SettingsStore::get(std::string_view key) {
  if (auto i = getInt(key))
    return StoredValue::number(*i);
  if (auto t = getString(key))
    return StoredValue::text(*t);
  return std::nullopt;
}

bool SettingsStore::set(std::string_view key, const StoredValue &v) {
  return v.isInt ? setInt(key, v.i) : setString(key, v.s);
}

bool SettingsStore::change(std::string_view key, const Change &change) {
  return set(key, change(get(key)));
}

namespace {
// What the trace says after a set.
std::string savedNote(SettingsStore &store, bool stored) {
  if (!stored)
    return " (not stored)";
  return store.waiting() ? " (waiting for the store)" : "";
}

std::unique_ptr<SettingsStore> &current() {
  static std::unique_ptr<SettingsStore> s = std::make_unique<MemoryStore>();
  return s;
}
} // namespace

SettingsStore &PlayerPrefs::store() { return *current(); }

void PlayerPrefs::use(std::unique_ptr<SettingsStore> s) {
  current() = s ? std::move(s) : std::make_unique<MemoryStore>();
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
  auto v = store().getInt(key);
  if (!v)
    return fallback;
  // A value edited out of range by hand reads as the nearest int.
  return *v > INT_MAX ? INT_MAX : (*v < INT_MIN ? INT_MIN : static_cast<int>(*v));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  auto v = store().getString(key);
  return v ? *v : std::string(fallback);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  return store().getInt(key).has_value() || store().getString(key).has_value();
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  bool stored = store().setInt(key, value);
  Trace::event("save " + std::string(key) + "=" + std::to_string(value) +
               savedNote(store(), stored));
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  bool stored = store().setString(key, value);
  Trace::event("save " + std::string(key) + "=" + std::string(value) + savedNote(store(), stored));
}

void PlayerPrefs::Change(std::string_view key, const SettingsStore::Change &change) {
  bool stored = store().change(key, change);
  std::string value;
  if (auto i = store().getInt(key))
    value = std::to_string(*i);
  else if (auto t = store().getString(key))
    value = *t;
  Trace::event("save " + std::string(key) + "=" + value + savedNote(store(), stored));
}

} // namespace plv

#include "platform/web/LocalStore.hpp"
#include "platform/MessageCatalogue.hpp"

#include <emscripten.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace plv {

namespace {
// -1: storage refused. Otherwise the keys under the prefix, NUL-separated, into a malloc'd
// buffer the caller frees.
EM_JS(char *, plv_store_keys, (const char *prefix), {
  const keys = Plv.store.keys(UTF8ToString(prefix));
  if (!keys)
    return 0;
  const nul = String.fromCharCode(0);
  const text = keys.join(nul) + nul;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
EM_JS(char *, plv_store_get, (const char *key), {
  const v = Plv.store.get(UTF8ToString(key));
  if (v == null)
    return 0;
  const size = lengthBytesUTF8(v) + 1;
  const out = _malloc(size);
  stringToUTF8(v, out, size);
  return out;
});
EM_JS(int, plv_store_set, (const char *key, const char *value),
      { return Plv.store.set(UTF8ToString(key), UTF8ToString(value)); });
EM_JS(void, plv_store_remove, (const char *key), { Plv.store.remove(UTF8ToString(key)); });
EM_JS(void, plv_note, (const char *text), { Plv.note(UTF8ToString(text)); });

std::string taken(char *c) {
  std::string s = c ? c : "";
  std::free(c);
  return s;
}
} // namespace

std::string LocalStore::encodeInt(long long value) { return "i:" + std::to_string(value); }

std::string LocalStore::encodeString(std::string_view value) { return "s:" + std::string(value); }

bool LocalStore::decode(const std::string &stored, bool &isInt, long long &i, std::string &s) {
  if (stored.size() < 2 || stored[1] != ':')
    return false;
  if (stored[0] == 's') {
    isInt = false;
    s = stored.substr(2);
    return true;
  }
  if (stored[0] != 'i' || stored.size() == 2)
    return false;
  errno = 0;
  char *end = nullptr;
  i = std::strtoll(stored.c_str() + 2, &end, 10);
  isInt = true;
  return errno == 0 && end && *end == '\0';
}

LocalStore::LocalStore(std::string prefix) : prefix_(std::move(prefix)) {
  char *keys = plv_store_keys(prefix_.c_str());
  if (!keys) {
    saving_ = false;
    std::fprintf(stderr, "plovrantis: this browser refuses to keep data; playing without saving "
                         "progress\n");
    plv_note(MessageCatalogue::text(tr("page.no_storage")).c_str());
    return;
  }
  std::vector<std::string> names;
  for (const char *k = keys; *k; k += names.back().size() + 1)
    names.emplace_back(k);
  std::free(keys);
  // What cannot be read goes aside on its own, under a name this game never reads.
  std::string aside =
      prefix_.substr(0, prefix_.size() - (prefix_.back() == ':' ? 1 : 0)) + "-unreadable:";
  std::string first;
  for (const std::string &name : names) {
    bool isInt = false;
    long long i = 0;
    std::string s;
    std::string stored = taken(plv_store_get(name.c_str()));
    std::string key = name.substr(prefix_.size());
    if (decode(stored, isInt, i, s)) {
      isInt ? memory_.setInt(key, i) : memory_.setString(key, s);
      continue;
    }
    // An earlier entry set aside under that name is not overwritten.
    std::string target = aside + key;
    for (int n = 2;; ++n) {
      char *held = plv_store_get(target.c_str());
      if (!held || taken(held) == stored)
        break;
      target = aside + key + "#" + std::to_string(n);
    }
    if (!plv_store_set(target.c_str(), stored.c_str()))
      continue; // storage refuses: leave the entry where it is, unread
    plv_store_remove(name.c_str());
    if (first.empty())
      first = name + " as " + target;
    ++setAside_;
  }
  if (setAside_)
    std::fprintf(stderr,
                 "plovrantis: %d saved %s in this browser cannot be read and %s kept aside (%s%s); "
                 "the rest of the progress is kept\n",
                 setAside_, setAside_ == 1 ? "entry" : "entries", setAside_ == 1 ? "is" : "are",
                 first.c_str(), setAside_ > 1 ? ", …" : "");
}

std::optional<long long> LocalStore::getInt(std::string_view key) { return memory_.getInt(key); }

std::optional<std::string> LocalStore::getString(std::string_view key) {
  return memory_.getString(key);
}

bool LocalStore::write(std::string_view key, const std::string &stored) {
  if (!saving_)
    return false;
  std::string name = prefix_ + std::string(key);
  if (!plv_store_set(name.c_str(), stored.c_str())) {
    saving_ = false;
    std::fprintf(stderr, "plovrantis: this browser's storage is full or refused; progress is "
                         "no longer saved\n");
    plv_note(MessageCatalogue::text(tr("page.storage_full")).c_str());
  }
  return saving_;
}

bool LocalStore::setInt(std::string_view key, long long value) {
  memory_.setInt(key, value);
  return write(key, encodeInt(value));
}

bool LocalStore::setString(std::string_view key, std::string_view value) {
  memory_.setString(key, value);
  return write(key, encodeString(value));
}

bool LocalStore::change(std::string_view key, const Change &change) {
  std::optional<StoredValue> now = get(key);
  std::string name = prefix_ + std::string(key);
  if (char *fresh = plv_store_get(name.c_str())) {
    bool isInt = false;
    long long i = 0;
    std::string s;
    if (decode(taken(fresh), isInt, i, s))
      now = isInt ? StoredValue::number(i) : StoredValue::text(s);
  }
  StoredValue v = change(now);
  return v.isInt ? setInt(key, v.i) : setString(key, v.s);
}

} // namespace plv

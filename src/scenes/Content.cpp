// Reads content/settings.json and the level catalogue for the scenes.
#include "scenes/Content.hpp"
#include "levelflow/LevelCatalogue.hpp"
#include "platform/MessageCatalogue.hpp"

namespace plv {

Content &Content::get() {
  static Content c;
  return c;
}

std::string Content::text(const char *key, const std::string &fallback) const {
  const Json *v = settings.find(key);
  return v && v->isString() ? v->string() : fallback;
}

double Content::number(const char *key, double fallback) const {
  const Json *v = settings.find(key);
  return v && v->isNumber() ? v->number() : fallback;
}

std::string Content::load(const std::string &dir) {
  Content c;
  c.dir = dir;
  std::string path = dir + "/settings.json", text;
  if (ReadFile(path, text)) {
    Json::Result r = Json::parse(text);
    if (!r.ok())
      return path + ": " + r.error;
    if (!r.value.isObject())
      return path + ": expected an object of settings";
    c.settings = std::move(r.value);
    c.tileFaces = static_cast<int>(c.number("tileFaces", c.tileFaces));
    c.perTapSeconds = static_cast<float>(c.number("perTapSeconds", c.perTapSeconds));
    if (c.tileFaces < 1 || c.tileFaces > 400)
      return path + ", field tileFaces: must be 1 to 400";
    if (!(c.perTapSeconds > 0))
      return path + ", field perTapSeconds: must be above 0";
  }
  LevelCatalogue cat = LevelCatalogue::load(dir + "/levels.json", c.tileFaces);
  if (!cat.error.empty())
    return cat.error;
  c.levels = std::move(cat.levels);
  if (std::string e = MessageCatalogue::load(dir); !e.empty())
    return e;
  get() = std::move(c);
  return {};
}

} // namespace plv

// libFuzzer target for the content loaders: any bytes as settings.json and as levels.json.
//
// Beyond what the sanitizers catch, a refusal must be one printable line of valid UTF-8, and
// an accepted catalogue must hold exactly the fifty levels.
#include "levelflow/LevelCatalogue.hpp"
#include "platform/TextLimits.hpp"
#include "scenes/Content.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void checkMessage(const std::string &error) {
  if (error.size() > 2000 || plv::TextLimits::length(error) == std::string::npos)
    std::abort();
  for (char c : error)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  plv::Content content;
  checkMessage(plv::Content::readSettings(text, "settings.json", content));
  if (content.tileFaces < 1 || content.tileFaces > 400 || !(content.perTapSeconds > 0))
    std::abort();
  plv::LevelCatalogue cat = plv::LevelCatalogue::parse(text, "levels.json", 60, PLV_CONTENT_DIR);
  checkMessage(cat.error);
  if (cat.error.empty() != (cat.levels.size() == plv::LevelCatalogue::kLevels))
    std::abort();
  return 0;
}

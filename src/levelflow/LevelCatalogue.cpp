#include "levelflow/LevelCatalogue.hpp"
#include "platform/Json.hpp"
#include "platform/PictureFile.hpp"
#include "platform/TextLimits.hpp"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace plv {

namespace {

// The longest text each field may hold, in characters: what the screens are laid out for.
size_t maxChars(const char *field) {
  static const struct {
    const char *field;
    size_t chars;
  } limits[] = {{"name", 40},
                {"MainQuestion", 70},
                {"Quiz_French_Version", 70},
                {"Quiz_Spain_Version", 70},
                {"PlayserviceCode", 64},
                {"FlagBackground", 200},
                {"QuizPicture", 200}};
  for (const auto &l : limits)
    if (std::strcmp(l.field, field) == 0)
      return l.chars;
  return 22; // the answers
}

struct Reader {
  const Json &record;
  std::string where; // "levels.json: record 3 (France)"
  std::string error;

  bool fail(const std::string &field, const std::string &why) {
    if (error.empty())
      error = where + ", field " + field + ": " + why;
    return false;
  }
  bool text(const char *field, std::string &out, bool allowEmpty = false) {
    const Json *v = record.find(field);
    if (!v || !v->isString())
      return fail(field, "missing or not a string");
    if (!allowEmpty && v->string().empty())
      return fail(field, "empty");
    if (std::string why = TextLimits::problem(v->string(), maxChars(field)); !why.empty())
      return fail(field, why);
    out = v->string();
    return true;
  }
  // A whole number from lo to hi; each way it can be wrong is named as what it is.
  bool integer(const char *field, int &out, int lo, int hi) {
    const Json *v = record.find(field);
    if (!v)
      return fail(field, "missing");
    if (!v->isNumber())
      return fail(field, "not a number");
    double n = v->number();
    std::string range =
        lo == INT_MIN ? "a whole number no larger than " + std::to_string(hi)
                      : "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    if (!(n >= lo && n <= hi)) {
      char given[32];
      std::snprintf(given, sizeof given, "%g", n);
      return fail(field, std::string(given) + " is out of range: " + range);
    }
    if (n != std::floor(n))
      return fail(field, "not a whole number: " + range);
    out = static_cast<int>(n);
    return true;
  }
  bool real(const char *field, float &out, double lo, double hi, const char *range) {
    const Json *v = record.find(field);
    if (!v || !v->isNumber())
      return fail(field, "missing or not a number");
    // Checked as read: a double beyond a float's range has no float to become.
    if (!(v->number() >= lo && v->number() <= hi))
      return fail(field, range);
    out = static_cast<float>(v->number());
    return true;
  }
};

// A 20 x 20 board: far more than a phone's screen holds.
constexpr int kMaxTiles = 400;

bool isSquare(int n) {
  if (n <= 0)
    return false;
  int r = static_cast<int>(std::lround(std::sqrt(static_cast<double>(n))));
  return r * r == n;
}

} // namespace

LevelCatalogue LevelCatalogue::parse(const std::string &textIn, const std::string &fileName,
                                     int tileFaces, const std::string &contentDir) {
  LevelCatalogue out;
  Json::Result doc = Json::parse(textIn);
  if (!doc.ok()) {
    out.error = fileName + ": " + doc.error;
    return out;
  }
  if (!doc.value.isArray()) {
    out.error = fileName + ": expected an array of level records";
    return out;
  }
  const auto &items = doc.value.items();
  const PictureFile::Folder pictures(contentDir);
  for (size_t i = 0; i < items.size() && out.error.empty(); ++i) {
    const Json &rec = items[i];
    Reader r{rec, fileName + ": record " + std::to_string(i + 1), {}};
    if (!rec.isObject()) {
      out.error = r.where + ": not an object";
      break;
    }
    LevelRecord m;
    if (r.text("name", m.name))
      r.where += " (" + m.name + ")";
    std::string flag, picture;
    r.integer("NumberOfButtons", m.tileCount, 1, kMaxTiles) &&
        r.integer("Startfrom", m.startNumber, INT_MIN, tileFaces) &&
        r.real("Counter", m.countdownSeconds, 0, 3600, "must be 0 to 3600 seconds") &&
        r.text("FlagBackground", flag) && r.text("QuizPicture", picture) &&
        r.text("MainQuestion", m.questionEn) && r.text("A1", m.answer1En) &&
        r.text("A2", m.answer2En) && r.text("QuizAnswer", m.rightAnswerEn) &&
        r.text("Quiz_French_Version", m.questionFr) && r.text("R1", m.answer1Fr) &&
        r.text("R2", m.answer2Fr) && r.text("QuizRepense", m.rightAnswerFr) &&
        r.text("Quiz_Spain_Version", m.questionEs) && r.text("Rs1", m.answer1Es) &&
        r.text("Rs2", m.answer2Es) && r.text("QuizResponder", m.rightAnswerEs) &&
        r.text("PlayserviceCode", m.leaderboardId, true);
    // Optional: without it the level selector shows `name`.
    if (const Json *code = rec.find("country"); code && code->isString())
      m.country = code->string();
    if (r.error.empty()) {
      if (!isSquare(m.tileCount))
        r.fail("NumberOfButtons",
               std::to_string(m.tileCount) + " is not a perfect square (4, 9, 16, 25 ...)");
      else if (m.lastNumber() > tileFaces)
        // The board alone fits the faces: the number it starts from is what is too high.
        r.fail(m.tileCount <= tileFaces ? "Startfrom" : "NumberOfButtons",
               "the board's last number " + std::to_string(m.lastNumber()) +
                   " has no tile face (there are " + std::to_string(tileFaces) + ")");
      else if (m.rightAnswerEn != m.answer1En && m.rightAnswerEn != m.answer2En)
        r.fail("QuizAnswer", "\"" + m.rightAnswerEn + "\" is neither A1 nor A2");
      else if (m.rightAnswerFr != m.answer1Fr && m.rightAnswerFr != m.answer2Fr)
        r.fail("QuizRepense", "\"" + m.rightAnswerFr + "\" is neither R1 nor R2");
      else if (m.rightAnswerEs != m.answer1Es && m.rightAnswerEs != m.answer2Es)
        r.fail("QuizResponder", "\"" + m.rightAnswerEs + "\" is neither Rs1 nor Rs2");
      else if (std::string why = pictures.problem(flag); !why.empty())
        r.fail("FlagBackground", why);
      else if (std::string why = pictures.problem(picture); !why.empty())
        r.fail("QuizPicture", why);
    }
    if (!r.error.empty()) {
      out.error = r.error;
      break;
    }
    m.flag = Sprite::file(flag);
    m.quizPicture = Sprite::file(picture);
    out.levels.push_back(std::move(m));
  }
  if (out.error.empty() && static_cast<int>(out.levels.size()) != kLevels)
    out.error = fileName + ": holds " + std::to_string(out.levels.size()) +
                " records; the tour needs exactly " + std::to_string(kLevels);
  if (!out.error.empty())
    out.levels.clear();
  return out;
}

LevelCatalogue LevelCatalogue::load(const std::string &path, int tileFaces) {
  std::string text;
  if (!ReadFile(path, text)) {
    LevelCatalogue out;
    out.error = path + ": cannot be read";
    return out;
  }
  std::string dir = std::filesystem::path(path).parent_path().string();
  return parse(text, path, tileFaces, dir.empty() ? "." : dir);
}

} // namespace plv

#include "platform/Json.hpp"
#include "platform/TextLimits.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace plv {

const Json *Json::find(std::string_view key) const {
  for (auto &m : members_)
    if (m.first == key)
      return &m.second;
  return nullptr;
}

// Builds our tree from nlohmann's events, keeping the order of the keys as written.
class JsonParser {
public:
  using number_integer_t = nlohmann::json::number_integer_t;
  using number_unsigned_t = nlohmann::json::number_unsigned_t;
  using number_float_t = nlohmann::json::number_float_t;
  using string_t = nlohmann::json::string_t;
  using binary_t = nlohmann::json::binary_t;

  // Deeper than any content file goes; also keeps our tree's destructor off a deep stack.
  static constexpr size_t kMaxDepth = 64;

  explicit JsonParser(std::string_view text) : text_(text) {}

  Json::Result run() {
    Json::Result r;
    nlohmann::json::sax_parse(text_.begin(), text_.end(), this);
    if (!error_.empty())
      return {Json{}, error_};
    r.value = std::move(root_);
    return r;
  }

  bool null() { return add(Json{}); }
  bool boolean(bool b) {
    Json v;
    v.type_ = Json::Type::Bool;
    v.bool_ = b;
    return add(std::move(v));
  }
  bool number_integer(number_integer_t n) { return number(static_cast<double>(n)); }
  bool number_unsigned(number_unsigned_t n) { return number(static_cast<double>(n)); }
  bool number_float(number_float_t n, const string_t &) { return number(n); }
  bool string(string_t &s) {
    Json v;
    v.type_ = Json::Type::String;
    v.string_ = std::move(s);
    return add(std::move(v));
  }
  bool binary(binary_t &) { return false; } // never produced by a text parse
  bool start_object(size_t) { return open(Json::Type::Object); }
  bool key(string_t &k) {
    keys_.push_back(std::move(k));
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(size_t) { return open(Json::Type::Array); }
  bool end_array() { return close(); }
  bool parse_error(size_t position, const std::string &, const nlohmann::json::exception &ex) {
    // "[json.exception.parse_error.101] parse error at line 1, column 3: syntax error while
    // parsing object key - ..." -> our own place, then only the reason.
    std::string why = ex.what();
    if (size_t colon = why.find(": ", why.find("column ")); colon != std::string::npos)
      why = why.substr(colon + 2);
    else if (size_t bracket = why.find("] "); bracket != std::string::npos)
      why = why.substr(bracket + 2);
    const std::string syntax = "syntax error while parsing ";
    if (why.rfind(syntax, 0) == 0)
      why = why.substr(syntax.size());
    fail(position, printable(why));
    return false;
  }

private:
  bool number(double n) {
    Json v;
    v.type_ = Json::Type::Number;
    v.number_ = n;
    return add(std::move(v));
  }
  bool open(Json::Type type) {
    if (stack_.size() >= kMaxDepth) {
      fail(tooDeep(), "nested deeper than " + std::to_string(kMaxDepth));
      return false;
    }
    Json v;
    v.type_ = type;
    stack_.push_back(std::move(v));
    return true;
  }
  bool close() {
    Json done = std::move(stack_.back());
    stack_.pop_back();
    // A key given twice is a slip in the file, and which one counts would be a guess.
    if (done.type_ == Json::Type::Object) {
      if (const std::string *twice = firstTwice(done.members_)) {
        fail(std::string::npos, "key \"" + printable(*twice) + "\" appears twice in one object");
        return false;
      }
    }
    return add(std::move(done));
  }
  // The least (in byte order) of the keys given more than once, or null. Most objects are
  // small: compared pair by pair, with no list to sort.
  static const std::string *firstTwice(const std::vector<std::pair<std::string, Json>> &members) {
    const std::string *least = nullptr;
    if (members.size() <= 16) {
      for (size_t i = 0; i < members.size(); ++i)
        for (size_t j = i + 1; j < members.size(); ++j)
          if (members[i].first == members[j].first && (!least || members[i].first < *least))
            least = &members[i].first;
      return least;
    }
    std::vector<const std::string *> keys;
    keys.reserve(members.size());
    for (auto &m : members)
      keys.push_back(&m.first);
    std::sort(keys.begin(), keys.end(), [](auto *a, auto *b) { return *a < *b; });
    for (size_t i = 1; i < keys.size(); ++i)
      if (*keys[i] == *keys[i - 1])
        return keys[i];
    return nullptr;
  }
  // Bytes that are not printable ASCII as \xNN, so a message never carries broken text.
  static std::string printable(std::string_view s) { return TextLimits::escaped(s); }
  bool add(Json v) {
    if (stack_.empty()) {
      root_ = std::move(v);
    } else if (stack_.back().type_ == Json::Type::Array) {
      stack_.back().items_.push_back(std::move(v));
    } else {
      stack_.back().members_.emplace_back(std::move(keys_.back()), std::move(v));
      keys_.pop_back();
    }
    return true;
  }
  // Where the first bracket past the depth limit is (the parser's events carry no place).
  size_t tooDeep() const {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text_.size(); ++i) {
      char c = text_[i];
      if (inString) {
        if (c == '\\')
          ++i;
        else if (c == '"')
          inString = false;
      } else if (c == '"') {
        inString = true;
      } else if (c == '[' || c == '{') {
        if (++depth > kMaxDepth)
          return i + 1;
      } else if ((c == ']' || c == '}') && depth > 0) {
        --depth;
      }
    }
    return std::string::npos;
  }
  // Line and column (in characters) of the byte before `position`, which the parser last read.
  void fail(size_t position, const std::string &why) {
    if (!error_.empty())
      return;
    if (position == std::string::npos) {
      error_ = why;
      return;
    }
    size_t at = std::min(position, text_.size());
    if (at > 0)
      --at;
    int line = 1, column = 1;
    for (size_t i = 0; i < at; ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
        ++column;
      }
    }
    error_ = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + why;
  }

  std::string_view text_;
  std::vector<Json> stack_;
  std::vector<std::string> keys_;
  Json root_;
  std::string error_;
};

Json::Result Json::parse(std::string_view text) { return JsonParser(text).run(); }

bool ReadFile(const std::string &path, std::string &out) {
  std::FILE *f = std::fopen(path.c_str(), "rb");
  if (!f)
    return false;
  out.clear();
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
    out.append(buf, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

} // namespace plv

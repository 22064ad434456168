// Json: the content files as a tree of values, read by nlohmann-json (Debian's package).
//
// Parse errors come back as a value with the line and column, never as an exception; the
// text must be valid UTF-8 (a leading byte-order mark is skipped).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plv {

class Json {
public:
  enum class Type { Null, Bool, Number, String, Array, Object };

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool isNumber() const { return type_ == Type::Number; }
  bool isString() const { return type_ == Type::String; }
  bool isArray() const { return type_ == Type::Array; }
  bool isObject() const { return type_ == Type::Object; }
  bool isBool() const { return type_ == Type::Bool; }

  double number() const { return number_; }
  bool boolean() const { return bool_; }
  const std::string &string() const { return string_; }
  const std::vector<Json> &items() const { return items_; }
  const std::vector<std::pair<std::string, Json>> &members() const { return members_; }
  // Member by key, or null when absent.
  const Json *find(std::string_view key) const;
  size_t size() const { return type_ == Type::Array ? items_.size() : members_.size(); }
  const Json &operator[](size_t i) const { return items_[i]; }

  struct Result;
  static Result parse(std::string_view text);

private:
  friend class JsonParser;
  Type type_ = Type::Null;
  double number_ = 0;
  bool bool_ = false;
  std::string string_;
  std::vector<Json> items_;
  std::vector<std::pair<std::string, Json>> members_;
};

struct Json::Result {
  Json value;
  std::string error; // empty on success: "line 3, column 7: expected ':'"
  bool ok() const { return error.empty(); }
};

// Reads a whole file; false when it cannot be read.
bool ReadFile(const std::string &path, std::string &out);

} // namespace plv

/*
 * Turns a recording into JSON text and back. fromJson checks that the fields are there with the
 * right types, then copies them one by one, checking the seed, screen and frame times on the way.
 * It stops at the first problem and returns a sentence about it. By then out may be partly filled,
 * so use it only after an empty result.
 */
#include "leaderboard/AttemptRecording.hpp"

#include <nlohmann/json.hpp>

namespace plv {

std::string AttemptRecording::toJson() const {
  nlohmann::json j;
  j["attempt"] = attempt;
  // As text: a 64-bit seed does not survive JavaScript's numbers.
  j["seed"] = std::to_string(seed);
  j["size"] = size;
  j["seconds"] = seconds;
  j["screen"] = {screenW, screenH};
  j["frames"] = frames;
  j["input"] = input;
  if (!daily.empty())
    j["daily"] = daily;
  return j.dump();
}

std::string AttemptRecording::fromJson(const std::string &text, AttemptRecording &out) {
  // With exceptions turned off, malformed text gives a discarded value, which the next test
  // catches.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object())
    return "the body is not a JSON object";
  auto field = [&](const char *name, nlohmann::json::value_t type) {
    auto it = j.find(name);
    return it != j.end() && it->type() == type;
  };
  using T = nlohmann::json::value_t;
  if (!field("attempt", T::string) || !field("seed", T::string) || !field("input", T::string) ||
      !field("frames", T::array) || !field("screen", T::array))
    return "the recording needs attempt, seed, size, seconds, screen, frames and input";
  // Apart from the field helper, which compares exact types: the library stores 4 as unsigned and
  // -4 as signed, and is_number_integer accepts both.
  if (!j.contains("size") || !j["size"].is_number_integer() || !j.contains("seconds") ||
      !j["seconds"].is_number_integer())
    return "the recording needs attempt, seed, size, seconds, screen, frames and input";
  out.attempt = j["attempt"].get<std::string>();
  const std::string seed = j["seed"].get<std::string>();
  // Digits only, because stoull by itself skips leading spaces, accepts a minus sign and stops
  // quietly at a stray character. Twenty is the digit count of the largest 64-bit value,
  // 18446744073709551615.
  if (seed.empty() || seed.size() > 20 || seed.find_first_not_of("0123456789") != std::string::npos)
    return "the seed is not a whole number";
  try {
    // Twenty nines pass the test above but exceed 64 bits, and stoull then throws.
    out.seed = std::stoull(seed);
  } catch (...) {
    return "the seed is not a whole number";
  }
  out.size = j["size"].get<int>();
  out.seconds = j["seconds"].get<int>();
  const auto &screen = j["screen"];
  if (screen.size() != 2 || !screen[0].is_number_integer() || !screen[1].is_number_integer())
    return "screen must be [width, height]";
  out.screenW = screen[0].get<int>();
  out.screenH = screen[1].get<int>();
  out.frames.clear();
  out.frames.reserve(j["frames"].size());
  for (const auto &f : j["frames"]) {
    if (!f.is_number())
      return "every frame time must be a number";
    double v = f.get<double>();
    // Beyond any frame, and beyond what a float holds: refused before it is converted.
    if (!(v > -1e6 && v < 1e6))
      return "a frame time no real frame can have";
    out.frames.push_back(static_cast<float>(v));
  }
  out.input = j["input"].get<std::string>();
  // Cleared first, so a reused out does not keep the day of an earlier recording when this one has
  // none.
  out.daily.clear();
  if (j.contains("daily")) {
    if (!field("daily", T::string))
      return "daily must be a day, YYYY-MM-DD";
    out.daily = j["daily"].get<std::string>();
  }
  return {};
}

} // namespace plv

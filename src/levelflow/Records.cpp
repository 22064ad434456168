#include "levelflow/Records.hpp"
#include "platform/Log.hpp"
#include "platform/Settings.hpp"

#include <algorithm>
#include <climits>
#include <ctime>
#include <set>
#include <sstream>

namespace plv {

namespace {

std::set<std::string> &warned() {
  static std::set<std::string> keys;
  return keys;
}

// A whole number in [low, high], the whole text of `s`, or nothing.
std::optional<int> parseWhole(const std::string &s, int low, int high) {
  if (s.empty() || s.size() > 9)
    return std::nullopt;
  long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9')
      return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < low || v > high)
    return std::nullopt;
  return static_cast<int>(v);
}

bool isDate(const std::string &s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-')
    return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (s[i] < '0' || s[i] > '9')
      return false;
  auto month = parseWhole(s.substr(5, 2), 1, 12);
  auto day = parseWhole(s.substr(8, 2), 1, 31);
  return month && day;
}

// Days since 1970-01-01 of a date that isDate() accepts (the proleptic Gregorian calendar).
long long dayNumber(const std::string &date) {
  long long y = std::stoi(date.substr(0, 4)), m = std::stoi(date.substr(5, 2)),
            d = std::stoi(date.substr(8, 2));
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// A day: no real attempt takes longer.
constexpr int kLongestTime = 24 * 60 * 60;

} // namespace

std::string Records::bestKey(int size, bool mirroring) {
  return std::string(mirroring ? "best_" : "best_plain_") + std::to_string(size) + "x" +
         std::to_string(size);
}

void Records::warn(const std::string &key, const std::string &why) {
  if (!warned().insert(key).second)
    return;
  Debug::Warn("Records: the stored " + key + " is left out (" + why + ")");
}

void Records::resetShared() {
  warned().clear();
  dateForTests.clear();
}

std::optional<int> Records::readCount(const std::string &key, int low, int high) {
  SettingsStore &store = PlayerPrefs::store();
  if (auto v = store.getInt(key)) {
    if (*v >= low && *v <= high)
      return static_cast<int>(*v);
    warn(key, "out of range: " + std::to_string(*v));
    return std::nullopt;
  }
  if (store.getString(key))
    warn(key, "not a number");
  return std::nullopt;
}

std::string Records::codeOf(const LevelRecord &level, int index) {
  return level.leaderboardId.empty() ? "level_" + std::to_string(index + 1) : level.leaderboardId;
}

int Records::countriesDone(const std::vector<LevelRecord> &levels) {
  int n = 0;
  for (size_t i = 0; i < levels.size(); ++i)
    n += country(codeOf(levels[i], static_cast<int>(i))).stars > 0 ? 1 : 0;
  return n;
}

int Records::starsTotal(const std::vector<LevelRecord> &levels) {
  int n = 0;
  for (size_t i = 0; i < levels.size(); ++i)
    n += country(codeOf(levels[i], static_cast<int>(i))).stars;
  return n;
}

std::optional<int> Records::bestTime(int size, bool mirroring) {
  return readCount(bestKey(size, mirroring), 1, kLongestTime);
}

std::optional<std::vector<Records::Attempt>> Records::parseAttempts(const std::string &stored,
                                                                    std::string &bad) {
  std::vector<Attempt> out;
  std::stringstream list(stored);
  std::string entry;
  while (std::getline(list, entry, ';')) {
    std::stringstream fields(entry);
    std::string size, seconds, date, mark;
    fields >> size >> seconds >> date;
    auto s = parseWhole(size, kSmallestSide, kLargestSide);
    auto t = parseWhole(seconds, 1, kLongestTime);
    Attempt a{s.value_or(0), t.value_or(0), date};
    // The marks, each at most once and in this order.
    if (fields >> mark && mark == "plain") {
      a.mirroring = false;
      mark.clear();
      fields >> mark;
    }
    if (mark == "hinted") {
      a.hinted = true;
      mark.clear();
      fields >> mark;
    }
    const bool marksRead = mark.empty() && !(fields >> mark);
    if (!s || !t || !isDate(date) || !marksRead) {
      bad = entry.substr(0, 40);
      return std::nullopt;
    }
    out.push_back(a);
  }
  if (out.size() > kAttemptsKept)
    out.erase(out.begin(), out.end() - kAttemptsKept);
  return out;
}

std::vector<Records::Attempt> Records::attempts() {
  std::optional<std::string> stored = PlayerPrefs::store().getString("attempts");
  if (!stored) {
    if (PlayerPrefs::store().getInt("attempts"))
      warn("attempts", "not a list");
    return {};
  }
  std::string bad;
  auto list = parseAttempts(*stored, bad);
  // One bad entry makes the whole list suspect.
  if (!list)
    warn("attempts", "does not parse at \"" + bad + "\"");
  return list.value_or(std::vector<Attempt>{});
}

Records::Country Records::country(const std::string &code) {
  Country c;
  c.score = readCount("score_" + code, 0, INT_MAX).value_or(0);
  c.stars = readCount("stars_" + code, 0, 3).value_or(0);
  c.bestSeconds = readCount("time_" + code, 1, kLongestTime);
  return c;
}

int Records::toursDone() { return readCount("tours", 0, INT_MAX).value_or(0); }

Records::Win Records::addChallengeWin(int size, int seconds, bool mirroring, bool hinted) {
  Win win;
  size = std::clamp(size, kSmallestSide, kLargestSide);
  seconds = std::clamp(seconds, 1, kLongestTime);
  win.oldBest = bestTime(size, mirroring);
  // A hinted win is kept in the list, never as a best.
  win.newBest = !hinted && (!win.oldBest || seconds < *win.oldBest);
  // Another copy of the game may have stored a better time since: the best only goes down.
  if (win.newBest)
    PlayerPrefs::Change(bestKey(size, mirroring), [seconds](const std::optional<StoredValue> &now) {
      bool sound = now && now->isInt && now->i >= 1 && now->i <= kLongestTime;
      return StoredValue::number(sound ? std::min<long long>(now->i, seconds) : seconds);
    });

  // This win joins the list on file, which holds the other copy's wins too.
  Attempt won{size, seconds, today(), mirroring, hinted};
  PlayerPrefs::Change("attempts", [won](const std::optional<StoredValue> &now) {
    std::string bad;
    std::vector<Attempt> list;
    if (now && !now->isInt)
      list = parseAttempts(now->s, bad).value_or(std::vector<Attempt>{});
    list.push_back(won);
    if (list.size() > kAttemptsKept)
      list.erase(list.begin(), list.end() - kAttemptsKept);
    std::string text;
    for (const Attempt &a : list) {
      if (!text.empty())
        text += ";";
      text += std::to_string(a.size) + " " + std::to_string(a.seconds) + " " + a.date;
      text += a.mirroring ? "" : " plain";
      text += a.hinted ? " hinted" : "";
    }
    return StoredValue::text(text);
  });
  return win;
}

namespace {
// The larger of the stored count (when it is one, within 0 .. high) and `value`.
SettingsStore::Change atLeast(int value, int high) {
  return [value, high](const std::optional<StoredValue> &now) {
    bool sound = now && now->isInt && now->i >= 0 && now->i <= high;
    return StoredValue::number(sound ? std::max<long long>(now->i, value) : value);
  };
}
} // namespace

bool Records::addCountry(const std::string &code, int score, int stars, int seconds) {
  Country best = country(code);
  bool fasterThanBefore = false;
  // 0: the board was not timed (a level done before its board started).
  if (seconds > 0) {
    seconds = std::min(seconds, kLongestTime);
    fasterThanBefore = best.bestSeconds && seconds < *best.bestSeconds;
    // Another copy of the game may have stored a better time since: it only goes down.
    if (!best.bestSeconds || fasterThanBefore)
      PlayerPrefs::Change("time_" + code, [seconds](const std::optional<StoredValue> &now) {
        bool sound = now && now->isInt && now->i >= 1 && now->i <= kLongestTime;
        return StoredValue::number(sound ? std::min<long long>(now->i, seconds) : seconds);
      });
  }
  if (score > best.score || !PlayerPrefs::store().getInt("score_" + code))
    PlayerPrefs::Change("score_" + code, atLeast(std::max({score, best.score, 0}), INT_MAX));
  stars = std::clamp(stars, 0, 3);
  if (stars > best.stars)
    PlayerPrefs::Change("stars_" + code, atLeast(stars, 3));
  return fasterThanBefore;
}

void Records::addTour() {
  // Counted on the file's count, so two copies that each finish a tour count two; a count at
  // its bound stays there.
  PlayerPrefs::Change("tours", [](const std::optional<StoredValue> &now) {
    // A count that toursDone() leaves out starts again from nothing.
    long long done = now && now->isInt && now->i >= 0 && now->i <= INT_MAX ? now->i : 0;
    return StoredValue::number(done < INT_MAX ? done + 1 : done);
  });
}

std::optional<std::pair<int, std::string>> Records::storedStreak() {
  if (!PlayerPrefs::store().getInt("streak") && !PlayerPrefs::store().getString("streak") &&
      !PlayerPrefs::store().getString("streak_day") && !PlayerPrefs::store().getInt("streak_day"))
    return std::nullopt; // never played a day
  auto days = readCount("streak", 1, 1000000);
  std::optional<std::string> day = PlayerPrefs::store().getString("streak_day");
  if (!day || !isDate(*day)) {
    warn("streak_day", "not a date");
    return std::nullopt;
  }
  if (!days)
    return std::nullopt;
  return std::make_pair(*days, *day);
}

int Records::streak() {
  auto stored = storedStreak();
  if (!stored)
    return 0;
  const long long since = dayNumber(today()) - dayNumber(stored->second);
  // Yesterday's streak still stands today, until today is over; a day in the future (the
  // clock put back) keeps it as it is.
  return since <= 1 ? stored->first : 0;
}

void Records::addDayPlayed() {
  const std::string day = today();
  auto stored = storedStreak();
  int days = 1;
  if (stored) {
    const long long since = dayNumber(day) - dayNumber(stored->second);
    if (since <= 0)
      return; // counted already today (or the clock went back)
    days = since == 1 ? stored->first + 1 : 1;
  }
  PlayerPrefs::SetInt("streak", days);
  PlayerPrefs::SetString("streak_day", day);
}

std::string Records::today() {
  if (!dateForTests.empty())
    return dateForTests;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

} // namespace plv

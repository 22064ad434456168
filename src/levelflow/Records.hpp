// Records: the player's records, kept in the settings store beside "level", "_helps", "_gdpr"
// and "seen".
//
//   "best_<n>x<n>"              the best clean challenge time per grid side n (3 .. 7), tiles
//                               mirroring, whole seconds as the win card shows them
//   "best_plain_<n>x<n>"        the same without mirroring
//   "attempts"                  the last 20 challenge wins, oldest first, ";" between them:
//                               "<size> <seconds> <YYYY-MM-DD>[ plain][ hinted]", size 3 .. 7
//   "score_<code>", "stars_<code>"  per country (its PlayserviceCode): best score, most stars
//   "time_<code>"               per country: the best time from board start to last tap, whole
//                               seconds
//   "tours"                     tours of the fifty countries completed
//   "streak", "streak_day"      days in a row on which a board or a challenge attempt was
//                               finished, and the last of them (YYYY-MM-DD, local)
//
// The store may hold anything after a crash or a hand edit: a value that does not read as a
// record is left out, and said so once per key and process, never shown. Two copies of the
// game on one data folder merge their records: each change is made to the value on file
// (SettingsStore::change), so a best time only goes down, wins join the list, and stars,
// scores and tours only grow.
#pragma once

#include "levelflow/LevelRecord.hpp"

#include <optional>
#include <string>
#include <vector>

namespace plv {

class Records {
public:
  static constexpr int kAttemptsKept = 20;

  static constexpr int kSmallestSide = 3, kLargestSide = 7;

  struct Attempt {
    int size = 4; // the grid's side: 4 is a 4 x 4 grid
    int seconds = 0;
    std::string date;      // YYYY-MM-DD, the device's local date
    bool mirroring = true; // the tiles mirrored themselves
    bool hinted = false;   // a hint was asked for: never a best
  };
  struct Country {
    int score = 0;
    int stars = 0;                  // 0 (never done) .. 3
    std::optional<int> bestSeconds; // board start to last tap, once timed
  };
  // What a challenge win did to the records.
  struct Win {
    bool newBest = false;
    std::optional<int> oldBest; // the best before this win, if there was one
  };

  // The code a country's records go by: its PlayserviceCode, else its place in the tour.
  static std::string codeOf(const LevelRecord &level, int index);
  // Countries with a record, and their stars, over the whole catalogue.
  static int countriesDone(const std::vector<LevelRecord> &levels);
  static int starsTotal(const std::vector<LevelRecord> &levels);

  static std::optional<int> bestTime(int size, bool mirroring = true);
  static std::vector<Attempt> attempts();
  static Country country(const std::string &code);
  static int toursDone();
  // Days in a row, the last of them today or yesterday, with a board or an attempt finished;
  // 0 once a day has gone by without.
  static int streak();

  // A challenge won on a size x size grid in `seconds`. A hinted win is kept in the list,
  // never as a best.
  static Win addChallengeWin(int size, int seconds, bool mirroring = true, bool hinted = false);
  // A country done with this score and these stars in `seconds` (board start to last tap);
  // each record keeps its best. True when the time beat a best stored before.
  static bool addCountry(const std::string &code, int score, int stars, int seconds = 0);
  static void addTour();
  // A board or a challenge attempt finished today.
  static void addDayPlayed();

  // The date the records go by; empty: the device's local date. Tests set a day here.
  static inline std::string dateForTests;

  // Forgets which bad values were already reported (a new process, a test).
  static void resetShared();

private:
  static std::string bestKey(int size, bool mirroring);
  // The stored list of attempts, or nothing when an entry does not parse (`bad` is that entry).
  static std::optional<std::vector<Attempt>> parseAttempts(const std::string &stored,
                                                           std::string &bad);
  static std::optional<int> readCount(const std::string &key, int low, int high);
  static void warn(const std::string &key, const std::string &why);
  static std::string today();
  // The stored streak and its last day, when both read as such.
  static std::optional<std::pair<int, std::string>> storedStreak();
};

} // namespace plv

// Records: the player's records, kept in the settings store beside "level", "_helps", "_gdpr"
// and "seen".
//
//   "best_4x4", "best_5x5"      the best challenge time per grid size, whole seconds as the
//                               win card shows them
//   "attempts"                  the last 20 challenge wins, oldest first, ";" between them:
//                               "<size> <seconds> <YYYY-MM-DD>", size 4 or 5
//   "score_<code>", "stars_<code>"  per country (its PlayserviceCode): best score, most stars
//   "tours"                     tours of the fifty countries completed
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

  struct Attempt {
    int size = 4; // 4 (a 4 x 4 grid) or 5
    int seconds = 0;
    std::string date; // YYYY-MM-DD, the device's local date
  };
  struct Country {
    int score = 0;
    int stars = 0; // 0 (never done) .. 3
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

  static std::optional<int> bestTime(int size);
  static std::vector<Attempt> attempts();
  static Country country(const std::string &code);
  static int toursDone();

  // A challenge won on a size x size grid in `seconds`.
  static Win addChallengeWin(int size, int seconds);
  // A country done with this score and these stars; each record keeps its best.
  static void addCountry(const std::string &code, int score, int stars);
  static void addTour();

  // Forgets which bad values were already reported (a new process, a test).
  static void resetShared();

private:
  static std::string bestKey(int size);
  // The stored list of attempts, or nothing when an entry does not parse (`bad` is that entry).
  static std::optional<std::vector<Attempt>> parseAttempts(const std::string &stored,
                                                           std::string &bad);
  static std::optional<int> readCount(const std::string &key, int low, int high);
  static void warn(const std::string &key, const std::string &why);
  static std::string today();
};

} // namespace plv

// LevelRecord: one country's level record, read from the content folder.
#pragma once

#include "platform/Sprite.hpp"

#include <string>

namespace plv {

struct LevelRecord {
  std::string name;    // the country's English name, where the catalogue has none
  std::string country; // ISO 3166 code: the country's names in content/countries.json
  int tileCount = 9;
  int startNumber = 1;
  float countdownSeconds = 60;
  Sprite flag;
  Sprite quizPicture;
  std::string questionEn, answer1En, answer2En, rightAnswerEn;
  std::string questionFr, answer1Fr, answer2Fr, rightAnswerFr;
  std::string questionEs, answer1Es, answer2Es, rightAnswerEs;
  std::string leaderboardId;

  int firstNumber() const { return startNumber > 0 ? startNumber : 1; }
  int lastNumber() const { return firstNumber() + tileCount - 1; }
};

} // namespace plv

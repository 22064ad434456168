// LevelRecord: one country's level record, read from the content folder.
#pragma once

#include "platform/Sprite.hpp"

#include <string>

namespace plv {

struct LevelRecord {
  std::string name; // the country's name, shown by the level selector
  int NumberOfButtons = 9;
  int Startfrom = 1;
  float Counter = 60;
  Sprite FlagBackground;
  Sprite QuizPicture;
  std::string MainQuestion, A1, A2, QuizAnswer;
  std::string Quiz_French_Version, R1, R2, QuizRepense;
  std::string Quiz_Spain_Version, Rs1, Rs2, QuizResponder;
  std::string PlayserviceCode;

  int firstNumber() const { return Startfrom > 0 ? Startfrom : 1; }
  int lastNumber() const { return firstNumber() + NumberOfButtons - 1; }
};

} // namespace plv

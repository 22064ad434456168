// CountryQuiz: the question that closes each level. It shows the country's flag, a picture, a
// question and two answers in the device language, runs a short countdown, and moves the
// game to Level on the right answer, to GameOver on a wrong one or when time runs out.
#pragma once

#include "platform/Engine.hpp"

#include <string>
#include <vector>

namespace plv {

class LevelFlow;

class CountryQuiz : public Behaviour {
public:
  CountryQuiz();

  Ref<Slider> countdown;              // the countdown, running up from 0
  std::vector<Ref<GameObject>> marks; // mark k shows once the countdown reaches k
  Ref<LevelFlow> flow;
  int answered = 0; // 0 while the question is open, 1 once answered or timed out
  Ref<Text> question;
  Ref<Button> answer1, answer2; // each named after its answer text
  std::string rightAnswer;
  Sprite neutralFace; // an answer button's neutral face
  Sprite rightFace;   // the chosen button's face when right
  Sprite wrongFace;   // the chosen button's face when wrong
  Ref<Image> flag;
  Ref<Image> picture;

  // Bound to both answer buttons: judges the button just pressed.
  void ValidateAnswer();
  void WinQuiz();
  void GameOver();

  void OnEnable() override;
  void Start() override;
  void Update() override;

private:
  void reset();
  void hideMarks();
};

} // namespace plv

#include "quiz/CountryQuiz.hpp"
#include "levelflow/GameState.hpp"
#include "levelflow/LevelFlow.hpp"
#include "quiz/DeviceLanguage.hpp"

namespace plv {

namespace {

struct QuizTexts {
  const std::string &question, &first, &second, &right;
};

QuizTexts textsFor(const LevelRecord &l, DeviceLanguage language) {
  switch (language) {
  case DeviceLanguage::French:
    return {l.Quiz_French_Version, l.R1, l.R2, l.QuizRepense};
  case DeviceLanguage::Spanish:
    return {l.Quiz_Spain_Version, l.Rs1, l.Rs2, l.QuizResponder};
  case DeviceLanguage::English:
  case DeviceLanguage::Other:
    break;
  }
  return {l.MainQuestion, l.A1, l.A2, l.QuizAnswer};
}

void showAnswer(Button *button, const Sprite &face, const std::string &answer) {
  if (!button)
    return;
  GameObject *o = button->gameObject();
  if (auto *image = o->GetComponent<Image>())
    image->sprite = face;
  if (auto *label = o->GetComponentInChildren<Text>())
    label->text = answer;
  // The pressed button is recognised by its name.
  o->name = answer;
}

} // namespace

CountryQuiz::CountryQuiz() {
  expose("ValidateAnswer", &CountryQuiz::ValidateAnswer);
  expose("WinQuiz", &CountryQuiz::WinQuiz);
  expose("GameOver", &CountryQuiz::GameOver);
}

void CountryQuiz::OnEnable() { reset(); }

void CountryQuiz::Start() {
  _sm = FindObjectOfType<LevelFlow>();
  stop = 0;
  if (Slider *s = countdown.get())
    s->setValue(0);
  hideMarks();
  reset();
}

void CountryQuiz::reset() {
  _sm = FindObjectOfType<LevelFlow>();
  // A slot without a record leaves the panel as it was; only the countdown restarts.
  if (const LevelRecord *level = _sm ? _sm->currentLevel() : nullptr) {
    QuizTexts t = textsFor(*level, CurrentLanguage());
    if (Image *f = Flag.get())
      f->sprite = level->FlagBackground;
    if (Image *p = QuestionPicture.get())
      p->sprite = level->QuizPicture;
    if (Text *q = Question.get())
      q->text = t.question;
    showAnswer(answer1.get(), original, t.first);
    showAnswer(answer2.get(), original, t.second);
    CorrectAnswer = t.right;
  }
  stop = 0;
  if (Slider *s = countdown.get())
    s->setValue(0);
  _sm = FindObjectOfType<LevelFlow>();
  hideMarks();
}

void CountryQuiz::hideMarks() {
  for (const Ref<GameObject> &dot : dots)
    SetShown(dot, false);
}

void CountryQuiz::Update() {
  Slider *s = countdown.get();
  if (stop != 0 || !s)
    return;
  if (s->value() <= s->maxValue - 1) {
    s->setValue(s->value() + Time::deltaTime() * 0.8f);
    auto k = static_cast<size_t>(s->value());
    if (k < dots.size())
      SetShown(dots[k], true);
  }
  if (s->value() >= 9) {
    GameState::current().phase = LevelPhase::GameOver;
    if (LevelFlow *sm = _sm.get())
      sm->SwitchState();
    stop = 1;
  }
}

void CountryQuiz::ValidateAnswer() {
  if (stop != 0)
    return;
  GameObject *chosen = EventSystem::currentSelectedGameObject();
  if (!chosen)
    return;
  bool right = chosen->name == CorrectAnswer;
  if (auto *label = chosen->GetComponentInChildren<Text>())
    label->text = "";
  if (auto *image = chosen->GetComponent<Image>())
    image->sprite = right ? Correct : False;
  stop = 1;
  Invoke(right ? "WinQuiz" : "GameOver", 0.5f);
}

void CountryQuiz::WinQuiz() {
  stop = 1;
  GameState::current().phase = LevelPhase::Level;
  if (LevelFlow *sm = _sm.get())
    sm->SwitchState();
}

void CountryQuiz::GameOver() {
  GameState::current().phase = LevelPhase::GameOver;
  if (LevelFlow *sm = _sm.get())
    sm->SwitchState();
  stop = 1;
}

} // namespace plv

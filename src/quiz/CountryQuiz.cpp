/*
 * Runs the quiz that ends a level. reset fills the panel from the current level's record in the
 * chosen language and reopens the question; Update then runs the countdown until a press reaches
 * ValidateAnswer or time runs out. Each outcome writes the shared GameState and asks LevelFlow to
 * switch state. answered guards this path: once it is not 0, the countdown stops and further
 * presses are ignored.
 */
#include "quiz/CountryQuiz.hpp"
#include "levelflow/LevelFlow.hpp"
#include "quiz/DeviceLanguage.hpp"
#include "services/AudioManager.hpp"
#include "state/GameState.hpp"

namespace plv {

namespace {

struct QuizTexts {
  // References into the LevelRecord, so a QuizTexts must not outlive its record.
  const std::string &question, &first, &second, &right;
};

QuizTexts textsFor(const LevelRecord &l, DeviceLanguage language) {
  switch (language) {
  case DeviceLanguage::French:
    return {l.questionFr, l.answer1Fr, l.answer2Fr, l.rightAnswerFr};
  case DeviceLanguage::Spanish:
    return {l.questionEs, l.answer1Es, l.answer2Es, l.rightAnswerEs};
  // English also serves every language without texts of its own.
  case DeviceLanguage::English:
  case DeviceLanguage::Other:
    break;
  }
  return {l.questionEn, l.answer1En, l.answer2En, l.rightAnswerEn};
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
  // ValidateAnswer passes WinQuiz and GameOver to Invoke by name, so these strings must match the
  // ones there.
  expose("WinQuiz", &CountryQuiz::WinQuiz);
  expose("GameOver", &CountryQuiz::GameOver);
}

void CountryQuiz::OnEnable() { reset(); }

void CountryQuiz::Start() {
  flow = FindObjectOfType<LevelFlow>();
  answered = 0;
  if (Slider *s = countdown.get())
    s->setValue(0);
  hideMarks();
  reset();
}

void CountryQuiz::reset() {
  // OnEnable also comes here, so this does not count on Start having set flow.
  flow = FindObjectOfType<LevelFlow>();
  // A slot without a record leaves the panel as it was; only the countdown restarts.
  if (const LevelRecord *level = flow ? flow->currentLevel() : nullptr) {
    QuizTexts t = textsFor(*level, CurrentLanguage());
    if (Image *f = flag.get())
      f->sprite = level->flag;
    if (Image *p = picture.get())
      p->sprite = level->quizPicture;
    if (Text *q = question.get())
      q->text = t.question;
    showAnswer(answer1.get(), neutralFace, t.first);
    showAnswer(answer2.get(), neutralFace, t.second);
    rightAnswer = t.right;
  }
  answered = 0;
  if (Slider *s = countdown.get())
    s->setValue(0);
  flow = FindObjectOfType<LevelFlow>();
  hideMarks();
}

void CountryQuiz::hideMarks() {
  for (const Ref<GameObject> &dot : marks)
    SetShown(dot, false);
}

void CountryQuiz::Update() {
  Slider *s = countdown.get();
  if (answered != 0 || !s)
    return;
  // The slider climbs 0.8 a second, so mark 1 shows after about 1.25 seconds and the limit of 9
  // comes after about 11.25. That needs a maxValue large enough to let it climb to 9, such as 10.
  if (s->value() <= s->maxValue - 1) {
    s->setValue(s->value() + Time::deltaTime() * 0.8f);
    // Truncated, so 2.7 shows mark 2; earlier marks stay on until hideMarks runs.
    auto k = static_cast<size_t>(s->value());
    if (k < marks.size())
      SetShown(marks[k], true);
  }
  if (s->value() >= 9) {
    // The reason, the right answer and the phase are set first, so they are in place when
    // SwitchState runs.
    GameState::current().loss = GameState::Loss::QuizTime;
    GameState::current().quizAnswer = rightAnswer;
    if (auto *audio = AudioManager::Instance())
      audio->PlayTimeUp();
    GameState::current().phase = LevelPhase::GameOver;
    if (LevelFlow *sm = flow.get())
      sm->SwitchState();
    answered = 1;
  }
}

void CountryQuiz::ValidateAnswer() {
  if (answered != 0)
    return;
  GameObject *chosen = EventSystem::currentSelectedGameObject();
  if (!chosen)
    return;
  // showAnswer named the button after its answer, so the record's right answer must equal one of
  // the two answers exactly, or both count as wrong.
  bool right = chosen->name == rightAnswer;
  if (auto *label = chosen->GetComponentInChildren<Text>())
    label->text = "";
  if (auto *image = chosen->GetComponent<Image>())
    image->sprite = right ? rightFace : wrongFace;
  // Closes the question at once, so the countdown cannot run out during the half second before the
  // result.
  answered = 1;
  if (!right) {
    GameState::current().loss = GameState::Loss::QuizAnswer;
    GameState::current().quizAnswer = rightAnswer;
    if (auto *audio = AudioManager::Instance())
      audio->PlayWrong();
  }
  // The delay leaves the right or wrong face on screen before the state switches.
  Invoke(right ? "WinQuiz" : "GameOver", 0.5f);
}

void CountryQuiz::WinQuiz() {
  answered = 1;
  GameState::current().phase = LevelPhase::LevelComplete;
  if (LevelFlow *sm = flow.get())
    sm->SwitchState();
}

void CountryQuiz::GameOver() {
  GameState::current().phase = LevelPhase::GameOver;
  if (LevelFlow *sm = flow.get())
    sm->SwitchState();
  answered = 1;
}

} // namespace plv

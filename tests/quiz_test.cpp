// The country quiz that closes each level, and the screens around a level's end.
#include "levelflow/LevelFlow.hpp"
#include "platform/MessageCatalogue.hpp"
#include "quiz/CountryQuiz.hpp"
#include "scenes/Content.hpp"
#include "scenes/Palette.hpp"
#include "services/AudioManager.hpp"
#include "state/GameState.hpp"
#include "testing/Driver.hpp"

#include "LevelsGame.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace plv;

namespace {

using Field = std::string LevelRecord::*;

// Whole lines only, so "state Level" does not also count a longer line that starts the same way.
int count(const std::vector<std::string> &events, const std::string &line) {
  return static_cast<int>(std::count(events.begin(), events.end(), line));
}

// The main scene with the quiz of one level on screen, as the quiz announcement opens it.
struct QuizScene {
  Driver game;
  LevelFlow *sm = nullptr;
  CountryQuiz *quiz = nullptr;

  // Language and saved level are set before the load, so the scene starts with both in place.
  explicit QuizScene(const std::string &language = "en", int level = 0) {
    game.language(language);
    game.prefs().setInt("level", level);
    game.load("Levels");
    game.step();
    sm = game.find<LevelFlow>();
    show();
  }
  // Shows the panel; the countdown starts with the next frame.
  void show() {
    sm->ShowQuiz();
    // Fetched at each showing, after the panel has been opened, so the tests work on the quiz now
    // on screen.
    quiz = game.find<CountryQuiz>();
  }
  // 1 means the first button; every other value gives the second.
  GameObject *answer(int which) const {
    return (which == 1 ? quiz->answer1 : quiz->answer2)->gameObject();
  }
  static const Sprite &face(GameObject *button) { return button->GetComponent<Image>()->sprite; }
  // Returns a reference to the button's live text. A test that wants to compare it after a press
  // has to copy it first.
  static const std::string &label(GameObject *button) {
    return button->GetComponentInChildren<Text>()->text;
  }
  // Marks are switched on as the time passes, so the number of active ones tells how far the
  // countdown has come.
  int marks() const {
    return static_cast<int>(
        std::count_if(quiz->marks.begin(), quiz->marks.end(),
                      [](const Ref<GameObject> &d) { return d->activeSelf(); }));
  }
  // Counts how often the game has entered the state since its start, from the log of events. A
  // count of 1 therefore also rules out a second change.
  int states(const char *state) const {
    return count(game.events(), std::string("state ") + state);
  }
};

} // namespace

// Each case names the record's fields by member pointer, so `record.*c.question` reads the column
// of that language. German and Italian reuse the English columns, and "fr_CA" must find the French
// ones although it carries a region.
TEST(Quiz, AsksInTheDeviceLanguageAndAnyOtherLanguageReadsEnglish) {
  struct Case {
    const char *language;
    Field question, first, second, right;
  };
  const Case english{"en", &LevelRecord::questionEn, &LevelRecord::answer1En,
                     &LevelRecord::answer2En, &LevelRecord::rightAnswerEn};
  const Case cases[] = {
      english,
      {"fr", &LevelRecord::questionFr, &LevelRecord::answer1Fr, &LevelRecord::answer2Fr,
       &LevelRecord::rightAnswerFr},
      {"es", &LevelRecord::questionEs, &LevelRecord::answer1Es, &LevelRecord::answer2Es,
       &LevelRecord::rightAnswerEs},
      {"fr_CA", &LevelRecord::questionFr, &LevelRecord::answer1Fr, &LevelRecord::answer2Fr,
       &LevelRecord::rightAnswerFr},
      {"de", english.question, english.first, english.second, english.right},
      {"it", english.question, english.first, english.second, english.right},
  };
  const int level = 3; // a country whose answers differ in the three languages
  for (const Case &c : cases) {
    SCOPED_TRACE(c.language);
    QuizScene s(c.language, level);
    const LevelRecord &record = Content::get().levels[level];
    EXPECT_EQ(s.game.object("Question")->GetComponent<Text>()->text, record.*c.question);
    // The button object takes the answer as its name as well as its label, which is what lets the
    // tests tap an answer by its text.
    EXPECT_EQ(s.answer(1)->name, record.*c.first);
    EXPECT_EQ(QuizScene::label(s.answer(1)), record.*c.first);
    EXPECT_EQ(s.answer(2)->name, record.*c.second);
    EXPECT_EQ(QuizScene::label(s.answer(2)), record.*c.second);
    EXPECT_EQ(s.quiz->rightAnswer, record.*c.right);
    EXPECT_EQ(s.quiz->flag->sprite, record.flag);
    EXPECT_EQ(s.quiz->picture->sprite, record.quizPicture);
    // The right answer of that language wins.
    ASSERT_TRUE(s.game.tap(record.*c.right));
    // The verdict stands for half a second before the state changes, so 0.6 s is just enough.
    s.game.seconds(0.6f);
    EXPECT_EQ(s.states("Level"), 1);
  }
}

TEST(Quiz, TheChosenButtonShowsTheVerdictHalfASecondBeforeTheStateChanges) {
  struct Case {
    bool right;
    const char *face, *state;
  };
  for (const Case c :
       {Case{true, "gen:answer-right:0", "Level"}, Case{false, "gen:answer-wrong:0", "GameOver"}}) {
    SCOPED_TRACE(c.state);
    QuizScene s;
    GameObject *chosen = s.quiz->answer1->gameObject();
    GameObject *other = s.quiz->answer2->gameObject();
    // Swaps when the first button is not the kind this case needs. If the case wants the right
    // answer and the first button is wrong, false differs from true and the two change places.
    if ((chosen->name == s.quiz->rightAnswer) != c.right)
      std::swap(chosen, other);
    // A copy, so that the check after the tap compares with the text from before it.
    const std::string otherText = QuizScene::label(other);
    ASSERT_TRUE(s.game.tap(chosen->name));
    EXPECT_EQ(QuizScene::face(chosen).key, c.face);
    // The verdict's face replaces the words on the pressed button.
    EXPECT_EQ(QuizScene::label(chosen), "");
    EXPECT_EQ(QuizScene::face(other).key, "gen:answer:0") << "the other button is left alone";
    EXPECT_EQ(QuizScene::label(other), otherText);
    // Nothing has changed at 0.45 s and the state is in at 0.55 s, which encloses the half second.
    s.game.seconds(0.45f);
    EXPECT_EQ(s.states(c.state), 0);
    s.game.seconds(0.1f);
    EXPECT_EQ(s.states(c.state), 1);
  }
}

TEST(Quiz, AnswersAreComparedCaseSensitively) {
  QuizScene s;
  // The scene reads the loaded records, so the question can be changed under it.
  LevelRecord &record = Content::get().levels[0];
  // The right answer differs from the first button only in its capital, so a comparison that
  // ignored case would accept the press. No button matches exactly.
  record.answer1En = "paris";
  record.answer2En = "lyon";
  record.rightAnswerEn = "Paris";
  // The panel was filled from the old record when the scene was built; it has to be closed and
  // shown again to take up the new words.
  s.sm->HideAllPanels();
  s.show();
  ASSERT_EQ(s.answer(1)->name, "paris");
  ASSERT_TRUE(s.game.tap("paris"));
  EXPECT_EQ(QuizScene::face(s.answer(1)).key, "gen:answer-wrong:0");
  s.game.seconds(0.6f);
  EXPECT_EQ(s.states("GameOver"), 1);
  EXPECT_EQ(s.states("Level"), 0);
}

TEST(Quiz, ASecondPressOnEitherButtonIsIgnored) {
  QuizScene s;
  const std::string right = s.quiz->rightAnswer;
  GameObject *wrong = s.answer(1)->name == right ? s.answer(2) : s.answer(1);
  // Copied now, so the label can be checked against the name it had before any press.
  const std::string wrongName = wrong->name;
  ASSERT_TRUE(s.game.tap(right));
  // The taps still reach the buttons, so they return true; it is the quiz that must ignore them.
  // The first press was right, so the wrong button keeps its plain face and text.
  ASSERT_TRUE(s.game.tap(wrongName));
  ASSERT_TRUE(s.game.tap(right));
  EXPECT_EQ(QuizScene::face(wrong).key, "gen:answer:0");
  EXPECT_EQ(QuizScene::label(wrong), wrongName);
  // Well past the half second, so a second verdict waiting behind the first would show in the
  // counts.
  s.game.seconds(2);
  EXPECT_EQ(s.states("Level"), 1);
  EXPECT_EQ(s.states("GameOver"), 0);
}

TEST(Quiz, TimesOutAfterElevenAndAQuarterSecondsWithTenMarksAndThenIgnoresPresses) {
  QuizScene s;
  EXPECT_EQ(s.marks(), 0);
  // The first mark comes at once and another every 1.25 s, so the number is the whole part of t /
  // 1.25, plus one. 1.3 s gives 2, 11.2 s gives 8 + 1 = 9, and 11.25 s gives 9 + 1 = 10, which is
  // also the moment the time is up.
  s.game.seconds(1.3f);
  EXPECT_EQ(s.marks(), 2) << "a new mark every 1.25 s";
  s.game.seconds(9.9f); // 11.2 s in all
  EXPECT_EQ(s.states("GameOver"), 0);
  EXPECT_EQ(s.marks(), 9);
  s.game.seconds(0.1f);
  EXPECT_EQ(s.states("GameOver"), 1);
  EXPECT_EQ(s.marks(), 10);
  // Running out of time leaves the quiz answered, and the late tap on the right answer below
  // changes neither a face nor the state.
  EXPECT_EQ(s.quiz->answered, 1);
  ASSERT_TRUE(s.game.tap(s.quiz->rightAnswer));
  EXPECT_EQ(QuizScene::face(s.answer(1)).key, "gen:answer:0");
  EXPECT_EQ(QuizScene::face(s.answer(2)).key, "gen:answer:0");
  s.game.seconds(2);
  EXPECT_EQ(s.states("Level"), 0);
  EXPECT_EQ(s.states("GameOver"), 1);
}

TEST(Quiz, ThePauseFreezesTheCountdown) {
  QuizScene s;
  s.game.seconds(2);
  float before = s.quiz->countdown->value();
  Time::timeScale = 0;
  // Longer than the whole countdown, so one on unscaled time would have run out. The value is
  // compared exactly because at scale 0 nothing may be added to it.
  s.game.seconds(20);
  EXPECT_EQ(s.quiz->countdown->value(), before);
  EXPECT_EQ(s.states("GameOver"), 0);
}

TEST(Quiz, EachShowingRestoresThePanel) {
  QuizScene s;
  // Copies, because the buttons they come from are about to be pressed and filled again.
  const std::string first = s.answer(1)->name, second = s.answer(2)->name;
  s.game.seconds(3);
  // By now marks are lit, a face has changed, a label is empty and the quiz is answered, so each
  // part of the panel has something to restore.
  ASSERT_TRUE(s.game.tap(s.quiz->rightAnswer));
  s.sm->HideAllPanels();
  s.show();
  for (auto [which, name] : {std::pair{1, first}, std::pair{2, second}}) {
    GameObject *b = s.answer(which);
    EXPECT_EQ(b->name, name);
    EXPECT_EQ(QuizScene::label(b), name);
    EXPECT_EQ(QuizScene::face(b).key, "gen:answer:0");
  }
  // The countdown counts up from 0 and moves only with the next frame, so exactly 0 is right here.
  EXPECT_EQ(s.quiz->countdown->value(), 0);
  EXPECT_EQ(s.marks(), 0);
  EXPECT_EQ(s.quiz->answered, 0);
}

TEST(Quiz, TheNextShowingAsksTheNextCountry) {
  QuizScene s("en", 4);
  ASSERT_TRUE(s.game.tap(s.quiz->rightAnswer));
  s.game.seconds(2); // level complete: the index moves on
  ASSERT_EQ(GameState::current().levelIndex, 5);
  // The same scene shows the quiz again without a reload, so the question must be chosen at each
  // showing from the current index.
  s.show();
  EXPECT_EQ(s.game.object("Question")->GetComponent<Text>()->text,
            Content::get().levels[5].questionEn);
}

// Level result and selection screens ----------------------------------------------------------

TEST(LevelScreens, TheLevelCompletePanelShowsTheScoresAndEarnsTheThirdStar) {
  struct Case {
    bool failed;
    bool thirdStar;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.failed);
    Driver game;
    game.load("Levels");
    game.step();
    // The values go in before the panel is switched on, because it fills itself when it becomes
    // active. No level has to be played for this.
    GameState::current().score = 37;
    GameState::current().bestScore = 41;
    GameState::current().perTapBarRanOut = c.failed;
    game.anyObject("Level")->SetActive(true);
    EXPECT_EQ(game.object("Score")->GetComponent<Text>()->text, "37");
    EXPECT_EQ(game.object("MaxScore")->GetComponent<Text>()->text, "41");
    // The first two stars come with any completed level; the third depends on the per-tap bar
    // never having run out.
    EXPECT_EQ(game.shown("Star3"), c.thirdStar);
    EXPECT_TRUE(game.shown("Star1") && game.shown("Star2"));
  }
}

TEST(LevelScreens, TheMapNamesTheSavedCountry) {
  // `stored` is what the preferences hold and `shown` the index the map must use. There are fifty
  // countries, 0 to 49, so 99 is brought down to 49 and -5 up to 0.
  struct Case {
    bool saved;
    int stored, shown;
  };
  // Nothing saved, a saved level, and values a damaged store might hold.
  for (const Case c : {Case{false, 0, 0}, Case{true, 7, 7}, Case{true, 49, 49}, Case{true, 99, 49},
                       Case{true, -5, 0}}) {
    SCOPED_TRACE(c.stored);
    Driver game;
    game.load("Levels");
    game.step();
    // Written after the scene has loaded, so the map must read the store when it opens.
    if (c.saved)
      game.prefs().setInt("level", c.stored);
    game.find<LevelFlow>()->ShowMap();
    const LevelRecord &record = Content::get().levels[static_cast<size_t>(c.shown)];
    EXPECT_EQ(game.object("CountryName")->GetComponent<Text>()->text, record.name);
    EXPECT_EQ(game.object("CountryFlag")->GetComponent<Image>()->sprite, record.flag);
    EXPECT_TRUE(game.shown("Route"));
  }
}

TEST(LevelScreens, TheMapShowsTheCountryAmongItsNeighboursWithThePlaneOnItAndClosesHome) {
  // The map shows five stops in a row from `firstStop`; `nextStop` is where the current country
  // sits among them, `level` less `firstStop`: 12 - 10 = 2, 49 - 45 = 4. At the last country the
  // row ends with the tour instead of running past it.
  struct Case {
    int level, firstStop, nextStop;
  };
  // The start of the tour, the middle, and its last country.
  for (const Case c : {Case{0, 0, 0}, Case{12, 10, 2}, Case{49, 45, 4}}) {
    SCOPED_TRACE(c.level);
    Driver game;
    game.prefs().setInt("level", c.level);
    game.load("Levels");
    ASSERT_TRUE(game.stepUntil([&] { return game.shown("MapButton"); }));
    ASSERT_TRUE(game.tap("MapButton"));
    game.seconds(1.5f); // the plane lands
    const auto &levels = Content::get().levels;
    auto text = [&](const char *name) { return game.object(name)->GetComponent<Text>()->text; };
    EXPECT_EQ(text("MapProgress"), std::to_string(c.level) + " / 50 countries done");
    for (int k = 0; k < 5; ++k) {
      std::string stop = "MapStop" + std::to_string(k);
      EXPECT_EQ(game.object("MapStopFlag" + std::to_string(k))->GetComponent<Image>()->sprite,
                levels[static_cast<size_t>(c.firstStop + k)].flag)
          << k;
      Color dot = game.object(stop)->GetComponent<Image>()->color;
      int country = c.firstStop + k;
      // Done, current and still to come each have a colour. At level 12 the stops are 10 to 14:
      // the first two done, the third current, the last two faint.
      Color want = country < c.level    ? palette::Moss
                   : country == c.level ? palette::Accent
                                        : Color::Hex(0x023047, 0.3f);
      EXPECT_EQ(dot.r, want.r) << k;
      EXPECT_EQ(dot.a, want.a) << k;
    }
    // The plane has no stop of its own to ask for, so its place is compared with that of the stop
    // it should have landed on.
    Vec2 plane = game.object("MapPlane")->GetComponent<RectTransform>()->anchoredPosition;
    Vec2 next = game.object("MapStop" + std::to_string(c.nextStop))
                    ->GetComponent<RectTransform>()
                    ->anchoredPosition;
    EXPECT_NEAR(plane.x, next.x, 0.01f);
    EXPECT_NEAR(plane.y, next.y, 0.01f);
    ASSERT_TRUE(game.tap("MapCloseButton"));
    game.step();
    EXPECT_FALSE(game.shown("MapPanel"));
    EXPECT_TRUE(game.shown("StartButton")) << "back on the welcome screen";
  }
}

TEST(LevelScreens, TheSkipButtonIsUnusableFromTheFortyFirstLevelOn) {
  // The game-over panel offers the skip after a few seconds; each offer checks the level.
  auto offerSkip = [](Driver &game) {
    // Switching the card on starts a new offer, with its wait, without a board having to be lost.
    game.anyObject("GameOver")->SetActive(true);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns a
    // bool.
    EXPECT_TRUE(game.stepUntil([&] { return game.shown("SkipButton"); }, 600));
    Button *b = game.object("SkipButton")->GetComponent<Button>();
    // Hidden again so that the next call starts a new offer. Hiding does not destroy the button,
    // so `b` can still be read.
    game.anyObject("GameOver")->SetActive(false);
    return b->interactable;
  };
  struct Case {
    int counter;
    bool usable;
  };
  // The index counts from 0, so 39 is the fortieth level, the last with a skip, and 40 the
  // forty-first.
  for (const Case c : {Case{0, true}, Case{39, true}, Case{40, false}, Case{49, false}}) {
    SCOPED_TRACE(c.counter);
    Driver game;
    game.load("Levels");
    game.step();
    GameState::current().levelIndex = c.counter;
    EXPECT_EQ(offerSkip(game), c.usable);
  }
  Driver game;
  game.load("Levels");
  game.step();
  GameState::current().levelIndex = 40;
  EXPECT_FALSE(offerSkip(game));
  // Same scene, same button: a level low enough for a skip does not undo the earlier switching
  // off.
  GameState::current().levelIndex = 12;
  EXPECT_FALSE(offerSkip(game)) << "it never makes the button usable again";
}

// The ribbon's words are the catalogue's, in the language shown; a language the game does
// not have reads English.
TEST(LevelScreens, TheEndOfTourRibbonSaysTheCataloguesWordsInTheLanguageShown) {
  struct Case {
    const char *language, *picture;
  };
  for (const Case c :
       {Case{"en", "gen:final:0:Well done!"}, Case{"fr", "gen:final:0:Bravo\u00a0!"},
        Case{"es", "gen:final:0:¡Enhorabuena!"}, Case{"de", "gen:final:0:Well done!"}}) {
    SCOPED_TRACE(c.language);
    Driver game;
    game.language(c.language);
    game.load("Levels");
    game.step();
    GameObject *picture = game.anyObject("Picture");
    // A known other picture first, so the check proves that showing the panel set the ribbon.
    picture->GetComponent<Image>()->sprite = Sprite::gen("before");
    game.anyObject("Victory")->SetActive(true);
    EXPECT_EQ(picture->GetComponent<Image>()->sprite.key, c.picture);
    // The first check fixes the words themselves; this one ties them to the catalogue, so the two
    // cannot drift apart.
    EXPECT_EQ(picture->GetComponent<Image>()->sprite.key,
              "gen:final:0:" + MessageCatalogue::text(tr("victory.title")));
  }
}

// The game-over card says what lost the level: a lost quiz names itself and shows its right
// answer; each loss has its own sound at the moment it happens.
TEST(LevelScreens, TheGameOverCardSaysWhatLostTheLevelWithTheQuizsRightAnswer) {
  struct Case {
    const char *how;
    const char *line; // the card's line, {answer} for the quiz's right answer
    // Names the sound by member pointer, since the clip itself can be read only once a scene has
    // an audio manager.
    AudioClip AudioManager::*sound;
  };
  for (Case c : {Case{"wrong answer", "The quiz's answer was wrong.\nThe right one: {answer}",
                      &AudioManager::wrongSound},
                 Case{"time-out", "The quiz's time ran out.\nThe right answer: {answer}",
                      &AudioManager::timeUpSound}}) {
    QuizScene s;
    // Lets the countdown begin before either way of losing is played.
    s.game.step();
    std::string right = s.quiz->rightAnswer;
    if (std::string(c.how) == "wrong answer") {
      GameObject *wrong = s.answer(1)->name == right ? s.answer(2) : s.answer(1);
      ASSERT_TRUE(s.game.tap(wrong->name));
    } else {
      // Just past the 11.25 s at which the quiz times out.
      s.game.seconds(11.3f);
    }
    AudioManager *audio = AudioManager::Instance();
    // Checked before the wait for the card, because the sound belongs to the moment of the loss
    // and a later effect could take its place.
    EXPECT_EQ(audio->effectsPlayer->playingClip(), audio->*c.sound) << c.how;
    ASSERT_TRUE(s.game.stepUntil([&] { return s.game.shown("GameOver"); }, 300)) << c.how;
    std::string want = c.line;
    // 8 is the length of "{answer}".
    want.replace(want.find("{answer}"), 8, right);
    EXPECT_EQ(s.game.object("GameOver")->child("Card")->child("Hint")->GetComponent<Text>()->text,
              want)
        << c.how;
  }
}

TEST(LevelScreens, TheCountdownRunningOutRingsAndTheCardSaysSo) {
  fixture::LevelsGame game({}, 10);
  game.toBoard();
  // Waits for the state and not yet for the card, which comes later, so that the sound is checked
  // at the moment the time runs out. No tile is tapped, so only time can end this board.
  ASSERT_TRUE(game.stepUntil([&] { return game.states().back() == "GameOver"; }, 4000));
  EXPECT_EQ(AudioManager::Instance()->effectsPlayer->playingClip(),
            AudioManager::Instance()->timeUpSound);
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("GameOver"); }, 300));
  EXPECT_EQ(game.object("GameOver")->child("Card")->child("Hint")->GetComponent<Text>()->text,
            "The countdown ran out.\nTap a little faster next time.");
}

// Why a tour board was lost: the due tile is ringed in the moment before the game-over card,
// and the card says which number was tapped and which was due (or that the countdown ran out),
// in the player's language.
#include "board/NumberTile.hpp"

#include "LevelsGame.hpp"

#include <gtest/gtest.h>

using namespace plv;
using fixture::LevelsGame;

namespace {

std::string cardLine(LevelsGame &game) {
  EXPECT_TRUE(game.stepUntil([&] { return game.shown("GameOver"); }, 600));
  return game.object("Hint")->GetComponent<Text>()->text;
}

bool ringed(LevelsGame &game, int number) {
  GameObject *mark = game.object(std::to_string(number))->child("DueMark");
  return mark && mark->activeInHierarchy();
}

} // namespace

TEST(LossReason, AWrongTapRingsTheDueTileAndTheCardNamesBothNumbersInEachLanguage) {
  struct Case {
    const char *lang, *line;
  };
  for (Case c : {Case{"en", "You tapped 4, but 2 was next."},
                 Case{"fr", "Vous avez touché 4, mais le suivant était 2."},
                 Case{"es", "Has tocado el 4, pero tocaba el 2."}}) {
    SCOPED_TRACE(c.lang);
    LevelsGame game;
    game.language(c.lang);
    game.toBoard();
    ASSERT_TRUE(game.tap("1"));
    game.seconds(0.35f);
    for (int n = 1; n <= 9; ++n)
      EXPECT_FALSE(ringed(game, n)) << n;
    ASSERT_TRUE(game.tap("4"));
    EXPECT_TRUE(ringed(game, 2));
    EXPECT_FALSE(ringed(game, 4));
    // The ring stays until the card comes, 0.7 s on.
    game.seconds(0.6f);
    EXPECT_TRUE(ringed(game, 2));
    EXPECT_FALSE(game.shown("GameOver"));
    EXPECT_EQ(cardLine(game), c.line);

    // Retried, the new board rings no tile.
    ASSERT_TRUE(game.tap("RetryButton"));
    ASSERT_TRUE(game.stepUntil([&] { return game.gen()->boardStarted(); }));
    game.step(30);
    for (int n = 1; n <= 9; ++n)
      EXPECT_FALSE(ringed(game, n)) << n;
  }
}

TEST(LossReason, TheCountdownRunningOutSaysSoInEachLanguage) {
  struct Case {
    const char *lang, *line;
  };
  for (Case c :
       {Case{"en", "The countdown ran out.\nTap a little faster next time."},
        Case{"fr", "Le compte à rebours est fini.\nUn peu plus vite la prochaine fois."},
        Case{"es", "Se acabó la cuenta atrás.\nToca un poco más rápido la próxima vez."}}) {
    SCOPED_TRACE(c.lang);
    LevelsGame game({{0, {9, 1, 3}}});
    game.language(c.lang);
    game.toBoard();
    EXPECT_EQ(cardLine(game), c.line);
  }
}

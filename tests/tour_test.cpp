// End to end: the built game, played by its built-in player, tours all fifty countries in
// each language and moves on to the challenge.
#include "levelflow/LevelCatalogue.hpp"

#include "GameProcess.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Runs the built game as a child process and checks the trace it prints against the level
// catalogue. play() gives each run a new data directory, cuts the trace into events and deletes
// the directory, so no run inherits another's saves. The tests then walk the events in order,
// collecting saves and presses and comparing whole lists. A run that never started keeps exitCode
// at -1, which stops the test at its first check of the run.
struct GameRun {
  int exitCode = -1;
  std::vector<std::string> events; // trace lines without "frame <n> "
};

std::string tempDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "plovrantis-tour-XXXXXX").string();
  // mkdtemp overwrites the XXXXXX in place, so the pattern must be a writable string. The empty
  // result on failure tells play() not to start the game.
  if (!mkdtemp(pattern.data()))
    return {};
  return pattern;
}

// Runs the game headless with the built-in player and reads its trace.
GameRun play(const std::string &arguments) {
  GameRun run;
  std::string dir = tempDir();
  if (dir.empty())
    return run;
  // The paths are quoted to stay whole, while arguments is left bare so the shell splits it into
  // separate options.
  std::string command = std::string("'") + PLV_GAME_EXE +
                        "' --headless --autoplay --trace --seed 7" + " --data-dir '" + dir + "' " +
                        arguments + " 2>/dev/null";
  GameOutput out = RunCommand(command);
  for (const std::string &line : out.lines()) {
    // "frame <n> <event>"
    size_t space = line.find(' ', line.find(' ') + 1);
    // "frame 12 scene Levels" is kept as "scene Levels". With fewer than two spaces the search
    // ends at npos and the line is kept whole.
    run.events.push_back(space == std::string::npos ? line : line.substr(space + 1));
  }
  run.exitCode = out.exitCode;
  std::error_code ec;
  // The error_code overload reports a failed cleanup without throwing, so it cannot fail the test.
  std::filesystem::remove_all(dir, ec);
  return run;
}

bool startsWith(const std::string &s, const std::string &prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

struct Language {
  const char *code;
  // Points at the answer field for this language; l.*lang.right reads it from each record.
  std::string plv::LevelRecord::*right;
  friend void PrintTo(const Language &l, std::ostream *os) { *os << l.code; }
};

class Tour : public ::testing::TestWithParam<Language> {};

} // namespace

TEST_P(Tour, PlaysEveryLevelAnsweringInTheDeviceLanguageThenOpensTheChallenge) {
  const Language lang = GetParam();
  plv::LevelCatalogue catalogue =
      plv::LevelCatalogue::load(std::string(PLV_CONTENT_DIR) + "/levels.json", 400);
  ASSERT_EQ(catalogue.error, "");
  ASSERT_EQ(catalogue.levels.size(), 50u);

  GameRun run = play(std::string("--scene Levels --frames 200000 --lang ") + lang.code);
  ASSERT_EQ(run.exitCode, 0);

  int levels = 0;
  std::vector<std::string> saves, answers;
  size_t lastSave = 0, challenge = 0;
  for (size_t i = 0; i < run.events.size(); ++i) {
    const std::string &e = run.events[i];
    levels += e == "state Level";
    if (startsWith(e, "save level=")) {
      saves.push_back(e.substr(5));
      lastSave = i;
    }
    // Zero means not seen yet, so only the first arrival is recorded.
    if (e == "scene Challenge" && !challenge)
      challenge = i;
    if (challenge)
      continue; // the challenge attempts that follow are not the tour's
    // Presses that are not the buttons that lead on are the quiz answers.
    if (startsWith(e, "press ") && e.find("Button") == std::string::npos)
      answers.push_back(e.substr(6));
    EXPECT_NE(e, "press HomeButton");
    EXPECT_NE(e, "press MapButton");
  }
  EXPECT_EQ(levels, 50);
  std::vector<std::string> expectedSaves;
  // The saves expected are level=1 to level=49, then level=0 after the fiftieth level.
  for (int k = 1; k <= 49; ++k)
    expectedSaves.push_back("level=" + std::to_string(k));
  expectedSaves.push_back("level=0");
  EXPECT_EQ(saves, expectedSaves);
  // If the challenge never opened, the index is still 0 and this fails too.
  EXPECT_GT(challenge, lastSave) << "the challenge comes after the last save";

  std::vector<std::string> expectedAnswers;
  for (const plv::LevelRecord &l : catalogue.levels)
    expectedAnswers.push_back(l.*lang.right);
  EXPECT_EQ(answers, expectedAnswers);
}

INSTANTIATE_TEST_SUITE_P(Languages, Tour,
                         ::testing::Values(Language{"en", &plv::LevelRecord::rightAnswerEn},
                                           Language{"fr", &plv::LevelRecord::rightAnswerFr},
                                           Language{"es", &plv::LevelRecord::rightAnswerEs}),
                         [](const auto &info) { return std::string(info.param.code); });

TEST(Tour, FromTheHomeSceneThePlayerAnswersTheConsentThenPressesPlay) {
  GameRun run = play("--frames 600");
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_FALSE(run.events.empty());
  EXPECT_EQ(run.events[0], "scene PlayField");
  std::vector<std::string> presses;
  bool levels = false;
  for (const std::string &e : run.events) {
    // Once set, the flag stays set, so presses made in the levels are left out.
    levels = levels || e == "scene Levels";
    if (!levels && startsWith(e, "press "))
      presses.push_back(e.substr(6));
  }
  EXPECT_TRUE(levels);
  EXPECT_EQ(presses, (std::vector<std::string>{"GdprNo", "PlayButton"}));
}

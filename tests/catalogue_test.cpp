// The level catalogue refuses content that would make a level unplayable, naming the place.
#include "levelflow/LevelCatalogue.hpp"
#include "platform/Json.hpp"

#include "Fixture.hpp"
#include "GameProcess.hpp"

#include <gtest/gtest.h>

#include <cstdio>

using namespace plv;

namespace {

std::string readLevels(const std::string &dir) {
  std::string text;
  ReadFile(dir + "/levels.json", text);
  return text;
}

// Replaces the first occurrence of `from` after record `record`'s opening brace.
std::string edit(std::string text, int record, const std::string &from, const std::string &to) {
  // Records are counted from 0 here. The search starts at index 1, which still finds the first
  // record because the array's bracket comes before it.
  size_t pos = 0;
  for (int i = 0; i <= record; ++i)
    pos = text.find("{\"name\"", pos + 1);
  // If the wanted text is absent, find returns npos and replace throws, so a case that no longer
  // matches the content fails instead of testing an unchanged file.
  size_t at = text.find(from, pos);
  return text.replace(at, from.size(), to);
}

TEST(LevelCatalogue, AcceptsFiftyGoodRecordsInOrder) {
  std::string dir = fixture::content();
  auto cat = LevelCatalogue::parse(readLevels(dir), "levels.json", 60, dir);
  ASSERT_EQ(cat.error, "");
  ASSERT_EQ(cat.levels.size(), 50u);
  // Record and name share the same index from 0, which shows that the file's order is kept.
  EXPECT_EQ(cat.levels[3].name, "Country 3");
  EXPECT_EQ(cat.levels[3].flag.key, "flags/3.png");
}

TEST(LevelCatalogue, NamesTheRecordAndTheFieldOfABadFile) {
  std::string dir = fixture::content();
  std::string good = readLevels(dir);
  struct Case {
    std::string text;
    std::string error;
  };
  // Messages count records from 1, so edit(good, 2, ...) is reported as record 3 while its name is
  // still Country 2. The last two cases are not field errors: one cuts off the final record,
  // leaving 49, and the other has a bracket in column 3 where a key must begin.
  Case cases[] = {
      {edit(good, 2, "\"NumberOfButtons\": 9", "\"NumberOfButtons\": 10"),
       "levels.json: record 3 (Country 2), field NumberOfButtons: 10 is not a perfect square"},
      {edit(good, 4, "\"Startfrom\": 1", "\"Startfrom\": 55"),
       "levels.json: record 5 (Country 4), field Startfrom:"},
      {edit(good, 4, "\"Startfrom\": 1", "\"Startfrom\": 1e18"),
       "levels.json: record 5 (Country 4), field Startfrom: 1e+18 is out of range"},
      {edit(good, 4, "\"Startfrom\": 1", "\"Startfrom\": 2.5"),
       "levels.json: record 5 (Country 4), field Startfrom: not a whole number"},
      {edit(good, 0, "\"QuizAnswer\": \"Right 0\"", "\"QuizAnswer\": \"right 0\""),
       "levels.json: record 1 (Country 0), field QuizAnswer: \"right 0\" is neither A1 nor A2"},
      {edit(good, 7, "\"QuizResponder\": \"Correcta 7\"", "\"QuizResponder\": \"Otra\""),
       "levels.json: record 8 (Country 7), field QuizResponder:"},
      {edit(good, 9, "\"MainQuestion\": \"Question 9?\"", "\"MainQuestion\": \"\""),
       "levels.json: record 10 (Country 9), field MainQuestion: empty"},
      {edit(good, 1, "\"Counter\": 30", "\"Counter\": \"thirty\""),
       "levels.json: record 2 (Country 1), field Counter: missing or not a number"},
      {edit(good, 6, "\"FlagBackground\": \"flags/6.png\"", "\"FlagBackground\": \"../x.png\""),
       "levels.json: record 7 (Country 6), field FlagBackground: must be a path inside"},
      {good.substr(0, good.rfind(",\n{")) + "\n]", "levels.json: holds 49 records"},
      {"[{]", "levels.json: line 1, column 3: object key"},
  };
  for (auto &c : cases) {
    auto cat = LevelCatalogue::parse(c.text, "levels.json", 60, dir);
    // rfind with position 0 tests for a prefix, which lets a case give only the part of the
    // message that matters and leave out its ending.
    EXPECT_EQ(cat.error.rfind(c.error, 0), 0u) << cat.error;
    // A bad record refuses the whole catalogue: the good records before it are not handed out
    // either.
    EXPECT_TRUE(cat.levels.empty());
  }
}

TEST(LevelCatalogue, ABadFileStopsTheGameBeforeAnyFrame) {
  std::string dir = fixture::content();
  // 8 is not a perfect square, so it cannot form a square board. Index 11 is record 12 in the
  // message.
  std::string text = edit(readLevels(dir), 11, "\"NumberOfButtons\": 9", "\"NumberOfButtons\": 8");
  std::FILE *f = std::fopen((dir + "/levels.json").c_str(), "w");
  std::fputs(text.c_str(), f);
  // The file has to be closed before the game starts, or part of the text could still be in the
  // buffer.
  std::fclose(f);
  // Runs the real program in its own process, since its exit code is part of the check. Error
  // output is merged into the captured text, so the message and any trace lines are seen together.
  std::string cmd = std::string(PLV_GAME_EXE) + " --headless --trace --frames 5 --content " + dir +
                    " --data-dir " + dir + "/data 2>&1";
  GameOutput run = RunCommand(cmd);
  const std::string &out = run.text;
  EXPECT_EQ(run.exitCode, 2);
  // A single newline means that the message is the whole output, with nothing logged before or
  // after it.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  EXPECT_NE(out.find("record 12 (Country 11), field NumberOfButtons"), std::string::npos) << out;
  EXPECT_EQ(out.find("frame"), std::string::npos) << "no frame ran";
}

} // namespace

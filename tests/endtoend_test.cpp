// The game as a player starts it: the executable, its command line and its trace.
#include "GameProcess.hpp"
#include "LevelsGame.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

struct GameRun {
  int code;
  std::vector<std::string> lines;
};

GameRun play(const std::string &args) {
  GameOutput out = RunCommand(std::string(PLV_GAME_EXE) + " " + args + " 2>/dev/null");
  return {out.exitCode, out.lines()};
}

std::string textOf(const std::string &path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string event(const std::string &line) {
  size_t space = line.find(' ', 6);
  return space == std::string::npos ? line : line.substr(space + 1);
}

TEST(EndToEnd, AutoplayReachesTheFirstBoardAndPlaysItInOrder) {
  std::string data = fixture::content() + "/data";
  GameRun r = play(
      "--headless --scene Levels --autoplay --trace --frames 3600 --seed 3 --data-dir " + data);
  ASSERT_EQ(r.code, 0);
  std::vector<std::string> states, taps;
  bool afterDefault = false, quiz = false;
  for (auto &l : r.lines) {
    ASSERT_EQ(l.rfind("frame ", 0), 0u) << "only trace lines on stdout: " << l;
    std::string e = event(l);
    if (e.rfind("state ", 0) == 0) {
      states.push_back(e.substr(6));
      afterDefault = afterDefault || e == "state Default";
      quiz = quiz || e == "state Quizz";
    }
    if (afterDefault && !quiz && e.rfind("tap ", 0) == 0)
      taps.push_back(e.substr(4));
  }
  ASSERT_GE(states.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + 3),
            (std::vector<std::string>{"intro", "none", "Default"}));
  EXPECT_NE(std::find(states.begin(), states.end(), "Quizz"), states.end());
  std::vector<std::string> want;
  for (int n = 1; n <= 9; ++n)
    want.push_back(std::to_string(n));
  EXPECT_EQ(taps, want) << "one tap per number of the first board, in ascending order";
}

// stderr is for what a player or a packager must act on; a whole tour has nothing of that. Its
// debug log goes to the trace and to the --log file, line for line.
TEST(EndToEnd, ATourSaysNothingOnStderrAndItsDebugLogGoesToTheTraceAndTheLogFile) {
  std::string dir =
      (std::filesystem::temp_directory_path() / ("plovrantis-quiet-" + std::to_string(::getpid())))
          .string();
  std::filesystem::create_directories(dir);
  std::string cmd = std::string(PLV_GAME_EXE) +
                    " --headless --autoplay --seed 3 --trace --frames 90000 --data-dir " + dir +
                    "/data --log " + dir + "/debug.log 2>" + dir + "/stderr.txt";
  GameOutput run = RunCommand(cmd);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(textOf(dir + "/stderr.txt"), "");
  std::string logged;
  int wins = 0;
  for (const std::string &line : run.lines()) {
    size_t at = line.find(" log ");
    if (at == std::string::npos || line.find(' ', 6) != at)
      continue;
    logged += line.substr(0, at) + " " + line.substr(at + 5) + "\n";
    wins += line.substr(at + 5) == "win ++";
  }
  EXPECT_GT(wins, 0) << "the tour reaches the challenge";
  EXPECT_EQ(textOf(dir + "/debug.log"), logged);
  std::filesystem::remove_all(dir);
}

TEST(EndToEnd, TheFirstBoardHoldsEachNumberOnce) {
  for (int tiles : {9, 16, 25}) {
    fixture::LevelsGame game({{0, {tiles, 3}}});
    game.toBoard();
    std::vector<int> want;
    for (int n = 3; n < 3 + tiles; ++n)
      want.push_back(n);
    EXPECT_EQ(game.tileNumbers(), want);
    for (auto *t : game.tagged("Player"))
      EXPECT_EQ(t->tag, "Player");
  }
}

TEST(EndToEnd, BadArgumentsExitTwoWithOneLine) {
  for (const char *args : {"--frames", "--frames -3", "--scene Nowhere", "--bogus"}) {
    GameOutput run = RunCommand(std::string(PLV_GAME_EXE) + " " + args + " 2>&1");
    const std::string &out = run.text;
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  }
}

} // namespace

// --trace says where each control that can be pressed sits, in window pixels: in a window
// wider than 9:16 they all stand in the centred column.
TEST(EndToEnd, TheTraceSaysWhereEachControlIsInWindowPixels) {
  std::string data = fixture::content() + "/data-at";
  GameRun r = play("--headless --trace --window 540x720 --frames 40 --seed 3 --data-dir " + data);
  ASSERT_EQ(r.code, 0);
  std::map<std::string, std::array<int, 4>> at;
  for (auto &l : r.lines) {
    std::string e = event(l);
    if (e.rfind("at ", 0) != 0)
      continue;
    std::istringstream in(e.substr(3));
    std::string name;
    std::array<int, 4> box{};
    ASSERT_TRUE(in >> name >> box[0] >> box[1] >> box[2] >> box[3]) << e;
    at[name] = box;
  }
  ASSERT_TRUE(at.count("GdprYes") && at.count("GdprNo") && at.count("GdprLearnMore"));
  EXPECT_FALSE(at.count("PlayButton")) << "the menu is under the consent card";
  for (auto &[name, b] : at) {
    EXPECT_GE(b[0], 67) << name; // the 405-pixel column of a 540-pixel window
    EXPECT_LE(b[0] + b[2], 472) << name;
    EXPECT_GT(b[2], 0) << name;
    EXPECT_LE(b[1] + b[3], 720) << name;
  }
}

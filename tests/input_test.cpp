// Input scripts (--input) and recordings (--record), through the built game as a tester runs
// it, and the trace's show and hide lines.
#include "app/InputScript.hpp"
#include "testing/Driver.hpp"

#include "GameProcess.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace plv {
namespace {

std::string tempDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "plovrantis-input-XXXXXX").string();
  if (!mkdtemp(pattern.data()))
    return {};
  return pattern;
}

std::vector<std::string> linesOf(const std::string &path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);)
    out.push_back(l);
  return out;
}

struct GameRun {
  int code = -1;
  std::vector<std::string> trace; // stdout, whole lines with their frames
  std::vector<std::string> errors;
  bool has(const std::string &line) const {
    return std::find(trace.begin(), trace.end(), line) != trace.end();
  }
};

// Each test gets a folder: the script, recordings and a fresh data folder per run.
class InputScripts : public ::testing::Test {
protected:
  void SetUp() override { dir = tempDir(); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string file(const std::string &name, const std::string &text) {
    std::string path = dir + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  GameRun play(const std::string &args) {
    std::string data = dir + "/data" + std::to_string(runs++);
    std::string err = dir + "/stderr";
    std::string cmd = std::string("'") + PLV_GAME_EXE + "' --headless --trace --seed 3 --lang en" +
                      " --data-dir '" + data + "' " + args + " 2>'" + err + "'";
    GameOutput out = RunCommand(cmd);
    GameRun r;
    r.code = out.exitCode;
    r.trace = out.lines();
    r.errors = linesOf(err);
    return r;
  }

  std::string dir;
  int runs = 0;
};

// Where a finger would touch an object of the home scene, as fractions of the screen.
std::string pointOf(const char *name, bool consentAnswered) {
  Driver game;
  if (consentAnswered)
    game.prefs().setInt("_gdpr", 1);
  game.load("PlayField");
  game.step();
  GameObject *o = game.object(name);
  if (!o)
    return "0 0";
  Vec2 p = game.screenPointOf(o);
  std::ostringstream s;
  s << p.x / Screen::width() << " " << p.y / Screen::height();
  return s.str();
}

TEST_F(InputScripts, ABadLineOrFileStopsTheGameBeforeTheFirstFrameWithOneLine) {
  struct Case {
    const char *line;
    const char *message;
  };
  const Case cases[] = {
      {"20 jump 0.5 0.5", "unknown event 'jump'"},
      {"twenty tap 0.5 0.5", "bad frame 'twenty'"},
      {"0 tap 0.5 0.5", "bad frame '0'"},
      {"-4 key escape", "bad frame '-4'"},
      {"20", "an event must follow the frame"},
      {"20 tap", "tap needs x y"},
      {"20 tap 0.5", "tap needs x y"},
      {"20 tap 0.5 0.5 0.5", "more than tap x y on the line: '0.5'"},
      {"20 tap 1.5 0.5", "bad x '1.5': a fraction from 0 to 1"},
      {"20 tap -0.1 0.5", "bad x '-0.1'"},
      {"20 down 0.5 half", "bad y 'half'"},
      {"20 move 0.5 nan", "bad y 'nan'"},
      {"20 tap 0.5 0.5x", "bad y '0.5x'"},
      {"20 press", "press needs a button name"},
      {"20 key tab", "unknown key 'tab': use escape, back, space, backspace or enter"},
      {"20 key", "key needs escape, back, space, backspace or enter"},
      {"20 text", "text needs what was typed"},
      {"20 focus sideways", "unknown focus 'sideways': use out or in"},
      {"5 key escape", "frame 5 comes after frame 10: frames never go back"},
  };
  for (const Case &c : cases) {
    // Comments and blank lines count as lines: the bad one is the fifth.
    std::string script =
        file("bad.txt", std::string("# a comment\n\n10 tap 0.5 0.5\n   \n") + c.line + "\n");
    GameRun r = play("--frames 5 --input '" + script + "'");
    EXPECT_EQ(r.code, 2) << c.line;
    EXPECT_TRUE(r.trace.empty()) << c.line << ": no frame ran";
    ASSERT_EQ(r.errors.size(), 1u) << c.line;
    EXPECT_EQ(r.errors[0].rfind("plovrantis: " + script + ":5: " + c.message, 0), 0u)
        << c.line << " -> " << r.errors[0];
  }
  GameRun missing = play("--frames 5 --input '" + dir + "/nowhere.txt'");
  EXPECT_EQ(missing.code, 2);
  EXPECT_TRUE(missing.trace.empty());
  EXPECT_EQ(missing.errors.size(), 1u);
  GameRun unwritable = play("--frames 5 --record '" + dir + "/no/such/folder/rec.txt'");
  EXPECT_EQ(unwritable.code, 2);
  EXPECT_TRUE(unwritable.trace.empty());
  EXPECT_EQ(unwritable.errors.size(), 1u);
}

TEST_F(InputScripts, TapsAnswerTheConsentAndPressPlayIntoTheLevels) {
  std::string no = pointOf("GdprNo", false), play = pointOf("PlayButton", true);
  GameRun r =
      this->play("--frames 120 --input '" +
                 file("home.txt", "30 tap " + no + "\n# then Play\n90 tap " + play + "\n") + "'");
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.has("frame 30 press GdprNo"));
  EXPECT_TRUE(r.has("frame 30 save _gdpr=1"));
  EXPECT_TRUE(r.has("frame 90 press PlayButton"));
  EXPECT_TRUE(r.has("frame 90 scene Levels"));
}

TEST_F(InputScripts, APressClicksTheNamedButtonWhereAFingerWould) {
  // Under the consent card, Play is out of reach: the card's button on top takes the click.
  GameRun r = play("--frames 100 --input '" +
                   file("press.txt", "10 press PlayButton\n40 press NoSuchButton\n"
                                     "60 press PlayButton\n") +
                   "'");
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.has("frame 10 press GdprYes"));
  EXPECT_FALSE(r.has("frame 10 press PlayButton"));
  EXPECT_TRUE(r.has("frame 60 press PlayButton"));
  EXPECT_TRUE(r.has("frame 60 scene Levels"));
  // A name with nothing on screen says so and the game goes on.
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("press.txt:2: nothing named 'NoSuchButton' on screen at frame 40"),
            std::string::npos)
      << r.errors[0];
}

// What a hostile or careless script meets: refused before the first frame with one line, or
// played with one line a missing name, and never a raw byte on the terminal.
TEST_F(InputScripts, AHostileScriptIsRefusedOrBoundedWithOneLine) {
  struct Case {
    std::string input; // a path, or the script's text when it does not start with '/'
    int code;
    const char *message; // the one line on stderr; empty: none
  };
  std::string frameFlood;
  for (size_t k = 0; k <= InputScript::kMaxEventsPerFrame; ++k)
    frameFlood += "3 tap 0.5 0.5\n";
  std::string oneName;
  for (int frame = 1; frame <= 3000; ++frame)
    oneName += std::to_string(frame) + " press Nowhere\n";
  const Case cases[] = {
      {"/dev/zero", 2, "/dev/zero: is not a regular file"},
      {dir, 2, ": is a folder, not an input script"},
      {"1 tap 0.5 0.5\n2 press " + std::string(InputScript::kMaxLineBytes, 'x') + "\n", 2,
       ":2: longer than 4096 bytes"},
      {frameFlood, 2, ":1001: more than 1000 events at frame 3"},
      {oneName, 0, ":1: nothing named 'Nowhere' on screen at frame 1"},
      {"\xEF\xBB\xBF"
       "10 press GdprYes\n",
       0, ""},
      {"10 t\x1b[2Jap 0.5 0.5\n", 2, ":1: unknown event 't\\x1B[2Jap'"},
      {"10 press \x07\xff\n", 0, ":1: nothing named '\\x07\\xFF' on screen"},
  };
  int n = 0;
  for (const Case &c : cases) {
    std::string path =
        c.input[0] == '/' ? c.input : file("hostile" + std::to_string(n++) + ".txt", c.input);
    SCOPED_TRACE(path);
    GameRun r = play("--frames 20 --input '" + path + "'");
    EXPECT_EQ(r.code, c.code);
    if (*c.message) {
      ASSERT_EQ(r.errors.size(), 1u);
      EXPECT_NE(r.errors[0].find(c.message), std::string::npos) << r.errors[0];
    } else {
      EXPECT_TRUE(r.errors.empty()) << r.errors[0];
    }
    if (c.code == 2) {
      EXPECT_TRUE(r.trace.empty()) << "no frame ran";
    }
  }
  // The marked file's first line is played.
  GameRun bom = play("--frames 20 --input '" +
                     file("bom.txt", "\xEF\xBB\xBF"
                                     "10 press GdprYes\n") +
                     "'");
  EXPECT_TRUE(bom.has("frame 10 press GdprYes"));
  // A file too large is refused by its size, not read.
  std::string big = dir + "/big.txt";
  std::filesystem::resize_file(file("big.txt", ""), InputScript::kMaxBytes + 1);
  GameRun large = play("--frames 5 --input '" + big + "'");
  EXPECT_EQ(large.code, 2);
  ASSERT_EQ(large.errors.size(), 1u);
  EXPECT_NE(large.errors[0].find("an input script holds at most"), std::string::npos);
}

// Not only buttons: a tile of the world is pressed by its name where it is drawn.
TEST_F(InputScripts, APressReachesATileByItsNameToo) {
  GameRun r =
      play("--scene Challenge --frames 130 --input '" + file("tile.txt", "121 press 30\n") + "'");
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.has("frame 121 tap 30")) << "the tile named 30 took the touch";
  EXPECT_TRUE(r.errors.empty());
}

TEST_F(InputScripts, EscapeAndBackAskToLeaveAndTheTraceSaysWhichPanelsShow) {
  GameRun r = play("--scene Levels --frames 620 --input '" +
                   file("keys.txt", "500 key escape\n560 press No\n600 key back\n") + "'");
  EXPECT_EQ(r.code, 0);
  std::vector<std::string> panels;
  for (const std::string &l : r.trace)
    if (l.find(" show ") != std::string::npos || l.find(" hide ") != std::string::npos ||
        l.find(" press ") != std::string::npos)
      panels.push_back(l);
  EXPECT_EQ(panels,
            (std::vector<std::string>{"frame 1 show IntroPanel", "frame 301 hide IntroPanel",
                                      "frame 301 show WelcomePanel", "frame 500 show QuitPanel",
                                      "frame 560 press No", "frame 560 hide QuitPanel",
                                      "frame 600 show QuitPanel"}));
}

TEST_F(InputScripts, PanelsShowAndHideAndGoBeforeTheNextSceneIsNamed) {
  // Home settings come and go by scale; the Levels welcome goes with its scene.
  GameRun r = play("--frames 500 --input '" +
                   file("panels.txt", "10 press GdprNo\n20 press SettingsButton\n40 press "
                                      "CloseButton\n50 press PlayButton\n450 press HomeButton\n") +
                   "'");
  std::vector<std::string> seen;
  for (const std::string &l : r.trace)
    if (l.find(" show ") != std::string::npos || l.find(" hide ") != std::string::npos ||
        l.find(" scene ") != std::string::npos)
      seen.push_back(l);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"frame 0 scene PlayField", "frame 1 show ConsentPanel",
                                      "frame 10 hide ConsentPanel", "frame 20 show HomeSettings",
                                      "frame 40 hide HomeSettings", "frame 50 scene Levels",
                                      "frame 51 show IntroPanel", "frame 351 hide IntroPanel",
                                      "frame 351 show WelcomePanel", "frame 451 hide WelcomePanel",
                                      "frame 451 scene PlayField"}));
}

TEST_F(InputScripts, ARecordedRunReplaysToTheSameTrace) {
  // Taps, a press, a drag of the globe, a marker pinned with space, focus lost and back,
  // Escape and No; then Play.
  std::string globe = pointOf("Globe", true);
  std::string script = file("first.txt", "30 press GdprNo\n"
                                         "60 down " +
                                             globe +
                                             "\n62 move 0.3 0.3\n64 move 0.2 0.3\n66 up 0.2 "
                                             "0.3\n70 move " +
                                             globe +
                                             "\n80 key space\n90 focus out\n95 focus in\n100 "
                                             "key escape\n110 press No\n130 press PlayButton\n");
  std::string first = dir + "/first.rec", second = dir + "/second.rec";
  GameRun a = play("--frames 400 --input '" + script + "' --record '" + first + "'");
  GameRun b = play("--frames 400 --input '" + first + "' --record '" + second + "'");
  ASSERT_EQ(a.code, 0);
  ASSERT_EQ(b.code, 0);
  EXPECT_TRUE(a.has("frame 80 log blaaaaaaaaaaaaaaaaaaaaaaa")) << "the pointer rests on the globe";
  EXPECT_TRUE(a.has("frame 130 scene Levels"));
  EXPECT_EQ(a.trace, b.trace);

  std::vector<std::string> recorded, again;
  for (const std::string &l : linesOf(first))
    if (l.rfind("#", 0) != 0)
      recorded.push_back(l);
  for (const std::string &l : linesOf(second))
    if (l.rfind("#", 0) != 0)
      again.push_back(l);
  EXPECT_EQ(recorded, again);
  // A press is written where it landed, as a tap; the rest as it came.
  ASSERT_EQ(recorded.size(), 12u);
  EXPECT_EQ(recorded[0].rfind("30 tap 0.5 ", 0), 0u) << recorded[0];
  EXPECT_EQ(recorded[1].rfind("60 down ", 0), 0u);
  EXPECT_EQ(std::vector<std::string>(recorded.begin() + 2, recorded.begin() + 5),
            (std::vector<std::string>{"62 move 0.3 0.3", "64 move 0.2 0.3", "66 up 0.2 0.3"}));
  EXPECT_EQ(
      std::vector<std::string>(recorded.begin() + 6, recorded.begin() + 10),
      (std::vector<std::string>{"80 key space", "90 focus out", "95 focus in", "100 key escape"}));
  EXPECT_EQ(recorded[10].rfind("110 tap ", 0), 0u);
  EXPECT_EQ(recorded[11].rfind("130 tap ", 0), 0u);
  // The file says how to play it back.
  std::vector<std::string> all = linesOf(first);
  ASSERT_FALSE(all.empty());
  EXPECT_NE(all[0].find("--seed 3 --scene PlayField --lang en"), std::string::npos) << all[0];
  EXPECT_EQ(all.back(), "# the run ended after frame 400: replay with --frames 400");
}

} // namespace
} // namespace plv

// The command line's scripted touches and keys (--press, --key), which the screenshots use.
#include "app/Options.hpp"
#include "testing/Driver.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

using namespace plv;

namespace {

TEST(CommandLine, PressAndKeyNeedATargetAndAFrame) {
  struct Case {
    std::vector<std::string> args;
    std::string error; // empty: accepted
  };
  const Case cases[] = {
      {{"--press", "PlayButton@300", "--key", "escape@0"}, ""},
      {{"--press", "Player@Home@12"}, ""}, // the frame follows the last @
      {{"--press", "PlayButton"}, "--press needs NAME@FRAME, such as PlayButton@300"},
      {{"--press", "@300"}, "--press needs NAME@FRAME, such as PlayButton@300"},
      {{"--press", "PlayButton@-1"}, "--press needs NAME@FRAME, such as PlayButton@300"},
      {{"--press", "PlayButton@soon"}, "--press needs NAME@FRAME, such as PlayButton@300"},
      {{"--key", "enter@3"}, "--key knows escape and space, not 'enter'"},
      {{"--key"}, "--key needs KEY@FRAME, such as escape@300"},
  };
  for (const Case &c : cases) {
    Options o;
    EXPECT_EQ(Options::parse(c.args, o), c.error) << c.args[0] << " " << c.args.back();
  }
  Options o;
  ASSERT_EQ(Options::parse({"--press", "Player@Home@12", "--key", "space@4"}, o), "");
  ASSERT_EQ(o.touches.size(), 2u);
  EXPECT_EQ(o.touches[0].target, "Player@Home");
  EXPECT_EQ(o.touches[0].frame, 12);
  EXPECT_FALSE(o.touches[0].key);
  EXPECT_TRUE(o.touches[1].key);
}

// A scripted press reaches the button as a finger would; one on nothing shown says so.
TEST(CommandLine, AScriptedPressGoesThroughTheRealInput) {
  std::string data = Driver().dataDir() + "-press";
  std::string cmd = std::string(PLV_GAME_EXE) +
                    " --headless --trace --scene Levels --seed 3 --frames 420 --press "
                    "StartButton@380 --press Nowhere@10 --data-dir " +
                    data + " 2>&1";
  FILE *p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[1024];
  while (fgets(buf, sizeof buf, p))
    out += buf;
  EXPECT_EQ(WEXITSTATUS(pclose(p)), 0);
  // Touched in the run's frame 380 and lifted in the next, which the trace counts from 1.
  EXPECT_NE(out.find("frame 382 press StartButton"), std::string::npos) << out;
  EXPECT_NE(out.find("plovrantis: --press Nowhere@10: nothing of that name is shown"),
            std::string::npos);
}

} // namespace

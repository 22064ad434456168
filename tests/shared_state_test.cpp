// Shared state: every static of src/ is named in the one list beside the one reset, and the
// reset puts a used process back as a fresh one has it.
#include "app/SharedState.hpp"
#include "state/GameState.hpp"
#include "testing/Driver.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

using namespace plv;

namespace {

// The names a line of source declares as mutable static data (class-wide fields and
// function-local statics), or none: a function, a constant or no static at all.
std::vector<std::string> staticsDeclared(std::string line) {
  static const std::regex head(R"(^\s*static\s+(inline\s+)?)");
  std::smatch m;
  if (!std::regex_search(line, m, head))
    return {};
  std::string rest = m.suffix();
  if (rest.rfind("constexpr", 0) == 0 || rest.rfind("const ", 0) == 0)
    return {};
  if (size_t c = rest.find("//"); c != std::string::npos)
    rest.erase(c);
  // Template arguments may hold parentheses and commas (a std::function's signature).
  std::string flat;
  int depth = 0;
  for (char ch : rest) {
    depth += ch == '<';
    if (depth == 0)
      flat += ch;
    depth -= ch == '>' && depth > 0;
  }
  std::vector<std::string> names;
  std::string piece;
  std::istringstream pieces(flat.substr(0, flat.find(';')));
  static const std::regex name(R"(([A-Za-z_]\w*)\s*&?\s*$)");
  while (std::getline(pieces, piece, ',')) {
    std::string decl = piece.substr(0, piece.find_first_of("={"));
    if (decl.find('(') != std::string::npos)
      return {}; // a function
    if (std::regex_search(decl, m, name))
      names.push_back(m[1]);
  }
  return names;
}

} // namespace

TEST(SharedState, EveryStaticOfTheSourceIsListedBesideTheReset) {
  // How the scan reads a line: the cases the source holds.
  struct Case {
    const char *line;
    std::vector<std::string> names;
  };
  for (const Case &c : std::vector<Case>{
           {"  static inline float timeScale = 1.0f;", {"timeScale"}},
           {"  static inline int width_ = 720, height_ = 1280;", {"width_", "height_"}},
           {"  static inline std::function<void(const std::string &)> write;", {"write"}},
           {"  static std::unique_ptr<World> world = std::make_unique<World>();", {"world"}},
           {"  static inline Vec2 pointer_{}, lastPointer_{};", {"pointer_", "lastPointer_"}},
           {"  static inline std::function<void(int)> &alias = Other::hook;", {"alias"}},
           {"  static std::string Reading(float seconds);", {}},
           {"  static constexpr int kLastLevel = 49;", {}},
           {"  static const std::vector<int> table = {1, 2};", {}},
       })
    EXPECT_EQ(staticsDeclared(c.line), c.names) << c.line;

  std::set<std::pair<std::string, std::string>> listed;
  for (const SharedFields &f : SharedStateFields())
    for (const std::string &n : f.names)
      listed.insert({f.file, n});
  std::filesystem::path src = std::filesystem::path(PLV_SOURCE_DIR) / "src";
  int seen = 0;
  for (auto &e : std::filesystem::recursive_directory_iterator(src)) {
    std::string ext = e.path().extension().string();
    if (ext != ".cpp" && ext != ".hpp")
      continue;
    std::string file = e.path().lexically_relative(src).generic_string();
    if (file.rfind("testing/", 0) == 0)
      continue; // the driver's own, gone with each test
    std::ifstream in(e.path());
    std::string line;
    for (int at = 1; std::getline(in, line); ++at)
      for (const std::string &n : staticsDeclared(line)) {
        ++seen;
        EXPECT_TRUE(listed.count({file, n}))
            << file << ":" << at << " holds the static " << n
            << " that app/SharedState.cpp does not list beside the reset";
      }
  }
  EXPECT_GT(seen, 40) << "the scan found the statics";
}

TEST(SharedState, TheResetPutsAPlayedProcessBackAsAFreshOne) {
  Driver game;
  game.load("Levels");
  game.step(30);
  GameState::current().hintsLeft = 17;
  Time::timeScale = 0.25f;
  Trace::event("something");
  ASSERT_FALSE(Trace::lines().empty());
  ResetSharedState();
  EXPECT_EQ(GameState::current().hintsLeft, GameState{}.hintsLeft);
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_TRUE(Trace::lines().empty());
  EXPECT_EQ(GameObject::Find("AudioManager"), nullptr) << "the scene's objects are gone";
}
